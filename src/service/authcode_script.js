// authcode cipher, decoding side, run by the client once per service reply.
// Plain ES3 (JScript) so that it runs in any engine with JScript semantics; ASCII only, so the
// text crosses the host boundary unchanged.
//
// Strings handled here are of two kinds: "byte strings", whose characters all have codes 0 to
// 255 and stand for bytes (Base64 output, the cipher stream), and ordinary strings of UTF-16
// characters. The service encrypts UTF-8 bytes; an accepted reply is returned as an ordinary
// string decoded from them, so that the host turns its characters into client text.

var AUTHCODE_SALT_LENGTH = 4;

var BASE64_CHARS = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+/";

// Character code (modulo 256) to Base64 value, -1 outside the alphabet.
var BASE64_VALUES = (function () {
    var table = new Array(256);
    var i;
    for (i = 0; i < 256; i++) {
        table[i] = -1;
    }
    for (i = 0; i < BASE64_CHARS.length; i++) {
        table[BASE64_CHARS.charCodeAt(i)] = i;
    }
    return table;
})();

var MD5_SINES = [
    0xd76aa478, 0xe8c7b756, 0x242070db, 0xc1bdceee,
    0xf57c0faf, 0x4787c62a, 0xa8304613, 0xfd469501,
    0x698098d8, 0x8b44f7af, 0xffff5bb1, 0x895cd7be,
    0x6b901122, 0xfd987193, 0xa679438e, 0x49b40821,
    0xf61e2562, 0xc040b340, 0x265e5a51, 0xe9b6c7aa,
    0xd62f105d, 0x02441453, 0xd8a1e681, 0xe7d3fbc8,
    0x21e1cde6, 0xc33707d6, 0xf4d50d87, 0x455a14ed,
    0xa9e3e905, 0xfcefa3f8, 0x676f02d9, 0x8d2a4c8a,
    0xfffa3942, 0x8771f681, 0x6d9d6122, 0xfde5380c,
    0xa4beea44, 0x4bdecfa9, 0xf6bb4b60, 0xbebfbc70,
    0x289b7ec6, 0xeaa127fa, 0xd4ef3085, 0x04881d05,
    0xd9d4d039, 0xe6db99e5, 0x1fa27cf8, 0xc4ac5665,
    0xf4292244, 0x432aff97, 0xab9423a7, 0xfc93a039,
    0x655b59c3, 0x8f0ccc92, 0xffeff47d, 0x85845dd1,
    0x6fa87e4f, 0xfe2ce6e0, 0xa3014314, 0x4e0811a1,
    0xf7537e82, 0xbd3af235, 0x2ad7d2bb, 0xeb86d391
];

// Per step of the 64: the message word it adds and how far it rotates.
var MD5_WORDS = [
    0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15,
    1, 6, 11, 0, 5, 10, 15, 4, 9, 14, 3, 8, 13, 2, 7, 12,
    5, 8, 11, 14, 1, 4, 7, 10, 13, 0, 3, 6, 9, 12, 15, 2,
    0, 7, 14, 5, 12, 3, 10, 1, 8, 15, 6, 13, 4, 11, 2, 9
];

var MD5_SHIFTS = [
    7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22, 7, 12, 17, 22,
    5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20, 5, 9, 14, 20,
    4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23, 4, 11, 16, 23,
    6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21, 6, 10, 15, 21
];

function chr(n) {
    return String.fromCharCode(n);
}

function ord(s) {
    return s.charCodeAt(0);
}

// Whole seconds since 1970-01-01 00:00 UTC.
function time() {
    var ms = new Date().getTime();
    return (ms - ms % 1000) / 1000;
}

// The UTF-8 bytes of a string's characters, as an array of numbers. A surrogate pair is one
// character; a lone surrogate has no UTF-8 form and is written as U+FFFD.
function utf8_bytes(str) {
    var bytes = [];
    var i, c, next;
    for (i = 0; i < str.length; i++) {
        c = str.charCodeAt(i);
        if (c >= 0xd800 && c <= 0xdfff) {
            next = i + 1 < str.length ? str.charCodeAt(i + 1) : 0;
            if (c <= 0xdbff && next >= 0xdc00 && next <= 0xdfff) {
                c = 0x10000 + ((c - 0xd800) << 10) + (next - 0xdc00);
                i++;
            } else {
                c = 0xfffd;
            }
        }
        if (c < 0x80) {
            bytes.push(c);
        } else if (c < 0x800) {
            bytes.push(0xc0 | (c >> 6), 0x80 | (c & 0x3f));
        } else if (c < 0x10000) {
            bytes.push(0xe0 | (c >> 12), 0x80 | ((c >> 6) & 0x3f), 0x80 | (c & 0x3f));
        } else {
            bytes.push(0xf0 | (c >> 18), 0x80 | ((c >> 12) & 0x3f), 0x80 | ((c >> 6) & 0x3f),
                       0x80 | (c & 0x3f));
        }
    }
    return bytes;
}

// The string whose UTF-8 form is bytes[start] onwards (an array of byte values), or null when
// they are not well-formed UTF-8 (overlong forms, surrogates and values above U+10FFFF
// included), so that encoding the result again gives back exactly these bytes.
function utf8_decode(bytes, start) {
    var units = [];
    var n = bytes.length;
    var i = start, u = 0;
    var b, c, count, min, k, t;
    while (i < n) {
        b = bytes[i++];
        if (b < 0x80) {
            units[u++] = b;
            continue;
        }
        if (b >= 0xc2 && b <= 0xdf) {
            count = 1; c = b & 0x1f; min = 0x80;
        } else if (b >= 0xe0 && b <= 0xef) {
            count = 2; c = b & 0x0f; min = 0x800;
        } else if (b >= 0xf0 && b <= 0xf4) {
            count = 3; c = b & 0x07; min = 0x10000;
        } else {
            return null;
        }
        if (i + count > n) {
            return null;
        }
        for (k = 0; k < count; k++) {
            t = bytes[i++];
            if ((t & 0xc0) != 0x80) {
                return null;
            }
            c = (c << 6) | (t & 0x3f);
        }
        if (c < min || c > 0x10ffff || (c >= 0xd800 && c <= 0xdfff)) {
            return null;
        }
        if (c >= 0x10000) {
            c -= 0x10000;
            units[u++] = 0xd800 + (c >> 10);
            units[u++] = 0xdc00 + (c & 0x3ff);
        } else {
            units[u++] = c;
        }
    }
    return from_codes(units, 0, u);
}

// The string of the character codes codes[start] to codes[end - 1], a slice at a time, as
// an engine takes only so many arguments in one call.
function from_codes(codes, start, end) {
    var SLICE = 4096;
    var parts = [];
    var at;
    for (at = start; at < end; at += SLICE) {
        parts.push(String.fromCharCode.apply(null, codes.slice(at, Math.min(at + SLICE, end))));
    }
    return parts.join("");
}

// MD5 (RFC 1321) of an array of byte values, as the character codes of its 32 lower-case
// hexadecimal digits.
function md5_of_bytes(bytes) {
    var length = bytes.length;
    var blocks = ((length + 8) >> 6) + 1;
    var words = new Array(blocks * 16);
    var i, j;
    for (i = 0; i < words.length; i++) {
        words[i] = 0;
    }
    for (i = 0; i < length; i++) {
        words[i >> 2] |= bytes[i] << ((i & 3) << 3);
    }
    words[length >> 2] |= 0x80 << ((length & 3) << 3);
    words[blocks * 16 - 2] = (length * 8) | 0;
    words[blocks * 16 - 1] = Math.floor(length / 0x20000000) | 0;

    var a0 = 0x67452301, b0 = 0xefcdab89, c0 = 0x98badcfe, d0 = 0x10325476;
    var a, b, c, d, t, x, r;
    // Locals, not globals: the engine reads a local from a register, a global by name.
    var sines = MD5_SINES, order = MD5_WORDS, shifts = MD5_SHIFTS;
    // The four rounds in turn, without a test per step: they differ only in the mixing function.
    for (j = 0; j < words.length; j += 16) {
        a = a0; b = b0; c = c0; d = d0;
        for (i = 0; i < 16; i++) {
            x = (a + ((b & c) | (~b & d)) + sines[i] + words[j + order[i]]) | 0;
            r = shifts[i];
            t = d; d = c; c = b;
            b = (b + ((x << r) | (x >>> (32 - r)))) | 0;
            a = t;
        }
        for (; i < 32; i++) {
            x = (a + ((d & b) | (~d & c)) + sines[i] + words[j + order[i]]) | 0;
            r = shifts[i];
            t = d; d = c; c = b;
            b = (b + ((x << r) | (x >>> (32 - r)))) | 0;
            a = t;
        }
        for (; i < 48; i++) {
            x = (a + (b ^ c ^ d) + sines[i] + words[j + order[i]]) | 0;
            r = shifts[i];
            t = d; d = c; c = b;
            b = (b + ((x << r) | (x >>> (32 - r)))) | 0;
            a = t;
        }
        for (; i < 64; i++) {
            x = (a + (c ^ (b | ~d)) + sines[i] + words[j + order[i]]) | 0;
            r = shifts[i];
            t = d; d = c; c = b;
            b = (b + ((x << r) | (x >>> (32 - r)))) | 0;
            a = t;
        }
        a0 = (a0 + a) | 0;
        b0 = (b0 + b) | 0;
        c0 = (c0 + c) | 0;
        d0 = (d0 + d) | 0;
    }

    // The digest in lower-case hexadecimal, as character codes.
    var state = [a0, b0, c0, d0];
    var out = [];
    var byteValue, digit;
    for (i = 0; i < 4; i++) {
        for (j = 0; j < 4; j++) {
            byteValue = (state[i] >>> (j * 8)) & 0xff;
            digit = byteValue >> 4;
            out.push(digit < 10 ? 48 + digit : 87 + digit);
            digit = byteValue & 0x0f;
            out.push(digit < 10 ? 48 + digit : 87 + digit);
        }
    }
    return out;
}

// MD5 of the UTF-8 form of the string's characters.
function hex_md5(str) {
    return from_codes(md5_of_bytes(utf8_bytes(String(str))), 0, 32);
}

function md5(str) {
    return hex_md5(str);
}

// Base64 to a byte string. Characters outside the alphabet are skipped; a quartet cut short
// by the end of the input yields the characters completed so far.
function base64_decode(str) {
    var bytes = base64_bytes(String(str));
    return from_codes(bytes, 0, bytes.length);
}

// base64_decode's bytes, as an array of byte values.
function base64_bytes(str) {
    var len = str.length;
    var i = 0;
    var out = [];
    var n = 0;
    var c1, c2, c3, c4;
    var values = BASE64_VALUES;
    while (i < len) {
        do {
            c1 = values[str.charCodeAt(i++) & 0xff];
        } while (i < len && c1 == -1);
        if (c1 == -1) {
            break;
        }
        do {
            c2 = values[str.charCodeAt(i++) & 0xff];
        } while (i < len && c2 == -1);
        if (c2 == -1) {
            break;
        }
        out[n++] = (c1 << 2) | ((c2 & 0x30) >> 4);
        do {
            c3 = str.charCodeAt(i++) & 0xff;
            if (c3 == 61) {
                return out;
            }
            c3 = values[c3];
        } while (i < len && c3 == -1);
        if (c3 == -1) {
            break;
        }
        out[n++] = ((c2 & 0x0f) << 4) | ((c3 & 0x3c) >> 2);
        do {
            c4 = str.charCodeAt(i++) & 0xff;
            if (c4 == 61) {
                return out;
            }
            c4 = values[c4];
        } while (i < len && c4 == -1);
        if (c4 == -1) {
            break;
        }
        out[n++] = ((c3 & 0x03) << 6) | c4;
    }
    return out;
}

// `out` with the character codes of a string appended.
function append_codes(out, str) {
    var n = out.length;
    var i;
    for (i = 0; i < str.length; i++) {
        out[n++] = str.charCodeAt(i);
    }
    return out;
}

// The keyed stream over an array of byte values: a 256-byte box scheduled from the key, an
// array of 64 byte values. Returns a new array.
function authcode_stream(cryptkey, input) {
    var box = new Array(256);
    var i, j, a, tmp;
    var out = new Array(input.length);
    var keyLength = cryptkey.length;
    for (i = 0; i < 256; i++) {
        box[i] = i;
    }
    // Every value is a whole number from 0 up, so "& 255" is the remainder by 256.
    for (j = 0, i = 0; i < 256; i++) {
        j = (j + box[i] + cryptkey[i % keyLength]) & 255;
        tmp = box[i];
        box[i] = box[j];
        box[j] = tmp;
    }
    for (a = 0, j = 0, i = 0; i < input.length; i++) {
        a = (a + 1) & 255;
        j = (j + box[a]) & 255;
        tmp = box[a];
        box[a] = box[j];
        box[j] = tmp;
        out[i] = input[i] ^ box[(box[a] + box[j]) & 255];
    }
    return out;
}

// The cipher's decoding direction: str is the cipher text; expiry is accepted for the
// encoding direction, which the client runs natively. Returns the empty string for anything
// that does not check out.
function uc_authcode(str, operation, key, expiry) {
    str = str ? String(str) : "";
    operation = operation ? String(operation) : "DECODE";
    key = key ? String(key) : "";
    expiry = expiry ? Number(expiry) : 0;
    if (operation != "DECODE" || str.length < AUTHCODE_SALT_LENGTH) {
        return "";
    }
    var k = md5(key);
    return authcode_decode(str, md5(k.substr(0, 16)), md5(k.substr(16, 16)));
}

// The decoding with the two digests of the key given: keya = md5 of the first half of md5(key),
// keyb of its second half. A client that decodes many replies under one key derives them once.
function authcode_decode(str, keya, keyb) {
    str = str ? String(str) : "";
    keya = String(keya);
    keyb = String(keyb);
    if (str.length < AUTHCODE_SALT_LENGTH) {
        return "";
    }
    // Byte arrays throughout, so that no step makes a string per byte.
    var cryptkey = append_codes([], keya).concat(
        md5_of_bytes(utf8_bytes(keya + str.substr(0, AUTHCODE_SALT_LENGTH))));
    var s = authcode_stream(cryptkey, base64_bytes(str.substr(AUTHCODE_SALT_LENGTH)));

    var stamp = from_codes(s, 0, Math.min(10, s.length));
    if (!(stamp == 0 || stamp - time() > 0)) {
        return "";
    }
    // The service hashed the UTF-8 bytes it encrypted, so the check hashes the bytes as they
    // came; they must also be well-formed UTF-8, so that the text returned is exactly them.
    var data = utf8_decode(s, 26);
    if (data === null) {
        return "";
    }
    var check = md5_of_bytes(s.slice(26).concat(utf8_bytes(keyb)));
    var k;
    for (k = 0; k < 16; k++) {
        if (s[10 + k] !== check[k]) {
            return "";
        }
    }
    return data;
}
