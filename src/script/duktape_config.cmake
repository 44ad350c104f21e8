# cmake -DSOURCE_DIR=<duktape source folder> -DOUT_DIR=<folder> -P duktape_config.cmake
# Copies the engine's source into the build folder, delays its first garbage collection, makes
# its number reading round halfway cases to even, and switches on its execution time-out: the
# check is our function korvane_duk_exec_timeout_check, asked with the heap's user data.
# Built-in functions are light functions (a pointer and flags, no object each): a fresh heap
# makes a few hundred objects fewer, and has fewer to mark and free when it goes. Scripts see
# no difference but in the functions' names and own properties, which ours never read.
file(COPY_FILE "${SOURCE_DIR}/duktape.h" "${OUT_DIR}/duktape.h")

# Replaces `anchor` in the text held by the variable named `text`; stops the build with
# `complaint` when the anchor is not there, so a changed engine source is never half patched.
function(replace_anchored text anchor replacement complaint)
  string(FIND "${${text}}" "${anchor}" at)
  if(at EQUAL -1)
    message(FATAL_ERROR "${complaint}")
  endif()
  string(REPLACE "${anchor}" "${replacement}" replaced "${${text}}")
  set(${text} "${replaced}" PARENT_SCOPE)
endfunction()

file(READ "${SOURCE_DIR}/duktape.c" engine)

function(patch_engine anchor replacement why)
  replace_anchored(engine "${anchor}" "${replacement}"
                   "duktape.c is not as expected where it ${why}")
  set(engine "${engine}" PARENT_SCOPE)
endfunction()

# A new heap would collect its garbage at its first allocation after it is set up, when it has
# none: a heap that lives for one reply pays for a whole collection for nothing. The first
# collection comes after as many allocations as a collection of a small heap would wait for.
patch_engine("/* res->ms_trigger_counter == 0 -> now causes immediate GC; which is OK */"
             "res->ms_trigger_counter = 16384;" "sets up its first collection")

# Reading a number rounds its 54th significant bit up even when the rest is exactly zero, so a
# decimal exactly halfway between two doubles became the odd one: "210000000000048400", which
# the engine itself writes for 210000000000048384, read back as 210000000000048416. Such ties
# now go to the even neighbour, as IEEE rounds them; not when the reading dropped nonzero digits
# past the twentieth, as the value is then above the tie.
patch_engine([=[	duk_small_int_t dig_prec;
	const duk__exp_limits *explim;
]=]
             [=[	duk_small_int_t dig_prec;
	duk_small_int_t dropped_nonzero = 0;
	const duk__exp_limits *explim;
]=]
             "declares what reading a number keeps")
patch_engine([=[				 * in expt_adj.
				 */
				expt_adj++;
]=]
             [=[				 * in expt_adj.
				 */
				expt_adj++;
				if (dig != 0) {
					dropped_nonzero = 1;
				}
]=]
             "drops digits past the precision")
patch_engine([=[	duk__dragon4_ctx_to_double(nc_ctx, &res);
]=]
             [=[	duk__dragon4_ctx_to_double(nc_ctx, &res, dropped_nonzero);
]=]
             "turns read digits into a double")
patch_engine([=[DUK_LOCAL void duk__dragon4_ctx_to_double(duk__numconv_stringify_ctx *nc_ctx, duk_double_t *x) {]=]
             [=[/* Digits generated exactly, rounding digit 1, all after it 0, the digit before it 0. */
DUK_LOCAL duk_small_int_t korvane_is_tie_to_even(duk__numconv_stringify_ctx *nc_ctx, duk_small_int_t round_idx) {
	duk_small_int_t i;
	if (round_idx < 0 || round_idx >= nc_ctx->count || nc_ctx->digits[round_idx] != 1) {
		return 0;
	}
	if ((round_idx > 0 && nc_ctx->digits[round_idx - 1] != 0) || !duk__bi_is_zero(&nc_ctx->r)) {
		return 0;
	}
	for (i = round_idx + 1; i < nc_ctx->count; i++) {
		if (nc_ctx->digits[i] != 0) {
			return 0;
		}
	}
	return 1;
}

DUK_LOCAL void duk__dragon4_ctx_to_double(duk__numconv_stringify_ctx *nc_ctx, duk_double_t *x, duk_small_int_t dropped_nonzero) {]=]
             "defines how read digits become a double")
patch_engine([=[	if (!skip_round) {
		if (duk__dragon4_fixed_format_round(nc_ctx, bitround)) {]=]
             [=[	if (!skip_round && (dropped_nonzero || !korvane_is_tie_to_even(nc_ctx, bitround))) {
		if (duk__dragon4_fixed_format_round(nc_ctx, bitround)) {]=]
             "rounds read digits")
file(WRITE "${OUT_DIR}/duktape.c" "${engine}")

file(READ "${SOURCE_DIR}/duk_config.h" config)

function(switch_on option replacement)
  replace_anchored(config "#undef ${option}\n" "${replacement}\n"
                   "duk_config.h has no '#undef ${option}' line to switch on")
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
