# cmake -DSOURCE_DIR=<duktape source folder> -DOUT_DIR=<folder> -P duktape_config.cmake
# Copies the engine's source into the build folder, delays its first garbage collection and
# switches on its execution time-out: the check is our function korvane_duk_exec_timeout_check,
# asked with the heap's user data.
# Built-in functions are light functions (a pointer and flags, no object each): a fresh heap
# makes a few hundred objects fewer, and has fewer to mark and free when it goes. Scripts see
# no difference but in the functions' names and own properties, which ours never read.
file(COPY_FILE "${SOURCE_DIR}/duktape.h" "${OUT_DIR}/duktape.h")

# A new heap would collect its garbage at its first allocation after it is set up, when it has
# none: a heap that lives for one reply pays for a whole collection for nothing. The first
# collection comes after as many allocations as a collection of a small heap would wait for.
file(READ "${SOURCE_DIR}/duktape.c" engine)
set(immediate "/* res->ms_trigger_counter == 0 -> now causes immediate GC; which is OK */")
string(FIND "${engine}" "${immediate}" at)
if(at EQUAL -1)
  message(FATAL_ERROR "duktape.c does not set up its first collection as expected")
endif()
string(REPLACE "${immediate}" "res->ms_trigger_counter = 16384;" engine "${engine}")
file(WRITE "${OUT_DIR}/duktape.c" "${engine}")

file(READ "${SOURCE_DIR}/duk_config.h" config)

function(switch_on option replacement)
  string(FIND "${config}" "#undef ${option}\n" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "duk_config.h has no '#undef ${option}' line to switch on")
  endif()
  string(REPLACE "#undef ${option}\n" "${replacement}\n" config "${config}")
  set(config "${config}" PARENT_SCOPE)
endfunction()

switch_on(DUK_USE_INTERRUPT_COUNTER "#define DUK_USE_INTERRUPT_COUNTER")
switch_on(DUK_USE_LIGHTFUNC_BUILTINS "#define DUK_USE_LIGHTFUNC_BUILTINS")
switch_on(DUK_USE_FASTINT "#define DUK_USE_FASTINT")
switch_on(DUK_USE_EXEC_TIMEOUT_CHECK [=[
#if defined(__cplusplus)
extern "C"
#endif
duk_bool_t korvane_duk_exec_timeout_check(void *udata);
#define DUK_USE_EXEC_TIMEOUT_CHECK(udata) korvane_duk_exec_timeout_check((udata))]=])

file(WRITE "${OUT_DIR}/duk_config.h" "${config}")
