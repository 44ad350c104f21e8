// authcode cipher, decoding side, run by the client once per service reply.
// Plain ES3 (JScript) so that it runs in any engine with JScript semantics; ASCII only, so the
// text crosses the host boundary unchanged.
//
// Strings handled here are of two kinds: "byte strings", whose characters all have codes 0 to
// 255 and stand for bytes (Base64 output, the cipher stream), and ordinary strings of UTF-16
// characters. The service encrypts UTF-8 bytes; an accepted reply is returned as an ordinary
// string decoded from them, so that the host turns its characters into client text.

var AUTHCODE_SALT_LENGTH = 4;

// Character code (modulo 256) to its value in the Base64 alphabet
// ("A"-"Z", "a"-"z", "0"-"9", "+", "/"), -1 outside it. Written out: every
// fresh engine would otherwise build it in a loop, which costs more than reading it.
var BASE64_VALUES = [
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, 62, -1, -1, -1, 63,
    52, 53, 54, 55, 56, 57, 58, 59, 60, 61, -1, -1, -1, -1, -1, -1,
    -1, 0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14,
    15, 16, 17, 18, 19, 20, 21, 22, 23, 24, 25, -1, -1, -1, -1, -1,
    -1, 26, 27, 28, 29, 30, 31, 32, 33, 34, 35, 36, 37, 38, 39, 40,
    41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1,
    -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1, -1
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
    var n = 0;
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
        // Stored by index: push is a call into the engine per byte.
        if (c < 0x80) {
            bytes[n++] = c;
        } else if (c < 0x800) {
            bytes[n++] = 0xc0 | (c >> 6);
            bytes[n++] = 0x80 | (c & 0x3f);
        } else if (c < 0x10000) {
            bytes[n++] = 0xe0 | (c >> 12);
            bytes[n++] = 0x80 | ((c >> 6) & 0x3f);
            bytes[n++] = 0x80 | (c & 0x3f);
        } else {
            bytes[n++] = 0xf0 | (c >> 18);
            bytes[n++] = 0x80 | ((c >> 12) & 0x3f);
            bytes[n++] = 0x80 | ((c >> 6) & 0x3f);
            bytes[n++] = 0x80 | (c & 0x3f);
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
    var a, b, c, d, t;
    var w0, w1, w2, w3, w4, w5, w6, w7, w8, w9, w10, w11, w12, w13, w14, w15;
    // The 64 steps written out, with the block's words in locals: the engine reads a local
    // from a register, and an array element or a table entry only through a lookup. A step's
    // sum stays below 2^35, exact, and the shifts take it modulo 2^32.
    for (j = 0; j < words.length; j += 16) {
        w0 = words[j]; w1 = words[j + 1]; w2 = words[j + 2]; w3 = words[j + 3];
        w4 = words[j + 4]; w5 = words[j + 5]; w6 = words[j + 6]; w7 = words[j + 7];
        w8 = words[j + 8]; w9 = words[j + 9]; w10 = words[j + 10]; w11 = words[j + 11];
        w12 = words[j + 12]; w13 = words[j + 13]; w14 = words[j + 14]; w15 = words[j + 15];
        a = a0; b = b0; c = c0; d = d0;
        t = a + ((b & c) | (~b & d)) + w0 + 0xd76aa478; a = (b + ((t << 7) | (t >>> 25))) | 0;
        t = d + ((a & b) | (~a & c)) + w1 + 0xe8c7b756; d = (a + ((t << 12) | (t >>> 20))) | 0;
        t = c + ((d & a) | (~d & b)) + w2 + 0x242070db; c = (d + ((t << 17) | (t >>> 15))) | 0;
        t = b + ((c & d) | (~c & a)) + w3 + 0xc1bdceee; b = (c + ((t << 22) | (t >>> 10))) | 0;
        t = a + ((b & c) | (~b & d)) + w4 + 0xf57c0faf; a = (b + ((t << 7) | (t >>> 25))) | 0;
        t = d + ((a & b) | (~a & c)) + w5 + 0x4787c62a; d = (a + ((t << 12) | (t >>> 20))) | 0;
        t = c + ((d & a) | (~d & b)) + w6 + 0xa8304613; c = (d + ((t << 17) | (t >>> 15))) | 0;
        t = b + ((c & d) | (~c & a)) + w7 + 0xfd469501; b = (c + ((t << 22) | (t >>> 10))) | 0;
        t = a + ((b & c) | (~b & d)) + w8 + 0x698098d8; a = (b + ((t << 7) | (t >>> 25))) | 0;
        t = d + ((a & b) | (~a & c)) + w9 + 0x8b44f7af; d = (a + ((t << 12) | (t >>> 20))) | 0;
        t = c + ((d & a) | (~d & b)) + w10 + 0xffff5bb1; c = (d + ((t << 17) | (t >>> 15))) | 0;
        t = b + ((c & d) | (~c & a)) + w11 + 0x895cd7be; b = (c + ((t << 22) | (t >>> 10))) | 0;
        t = a + ((b & c) | (~b & d)) + w12 + 0x6b901122; a = (b + ((t << 7) | (t >>> 25))) | 0;
        t = d + ((a & b) | (~a & c)) + w13 + 0xfd987193; d = (a + ((t << 12) | (t >>> 20))) | 0;
        t = c + ((d & a) | (~d & b)) + w14 + 0xa679438e; c = (d + ((t << 17) | (t >>> 15))) | 0;
        t = b + ((c & d) | (~c & a)) + w15 + 0x49b40821; b = (c + ((t << 22) | (t >>> 10))) | 0;
        t = a + ((d & b) | (~d & c)) + w1 + 0xf61e2562; a = (b + ((t << 5) | (t >>> 27))) | 0;
        t = d + ((c & a) | (~c & b)) + w6 + 0xc040b340; d = (a + ((t << 9) | (t >>> 23))) | 0;
        t = c + ((b & d) | (~b & a)) + w11 + 0x265e5a51; c = (d + ((t << 14) | (t >>> 18))) | 0;
        t = b + ((a & c) | (~a & d)) + w0 + 0xe9b6c7aa; b = (c + ((t << 20) | (t >>> 12))) | 0;
        t = a + ((d & b) | (~d & c)) + w5 + 0xd62f105d; a = (b + ((t << 5) | (t >>> 27))) | 0;
        t = d + ((c & a) | (~c & b)) + w10 + 0x02441453; d = (a + ((t << 9) | (t >>> 23))) | 0;
        t = c + ((b & d) | (~b & a)) + w15 + 0xd8a1e681; c = (d + ((t << 14) | (t >>> 18))) | 0;
        t = b + ((a & c) | (~a & d)) + w4 + 0xe7d3fbc8; b = (c + ((t << 20) | (t >>> 12))) | 0;
        t = a + ((d & b) | (~d & c)) + w9 + 0x21e1cde6; a = (b + ((t << 5) | (t >>> 27))) | 0;
        t = d + ((c & a) | (~c & b)) + w14 + 0xc33707d6; d = (a + ((t << 9) | (t >>> 23))) | 0;
        t = c + ((b & d) | (~b & a)) + w3 + 0xf4d50d87; c = (d + ((t << 14) | (t >>> 18))) | 0;
        t = b + ((a & c) | (~a & d)) + w8 + 0x455a14ed; b = (c + ((t << 20) | (t >>> 12))) | 0;
        t = a + ((d & b) | (~d & c)) + w13 + 0xa9e3e905; a = (b + ((t << 5) | (t >>> 27))) | 0;
        t = d + ((c & a) | (~c & b)) + w2 + 0xfcefa3f8; d = (a + ((t << 9) | (t >>> 23))) | 0;
        t = c + ((b & d) | (~b & a)) + w7 + 0x676f02d9; c = (d + ((t << 14) | (t >>> 18))) | 0;
        t = b + ((a & c) | (~a & d)) + w12 + 0x8d2a4c8a; b = (c + ((t << 20) | (t >>> 12))) | 0;
        t = a + (b ^ c ^ d) + w5 + 0xfffa3942; a = (b + ((t << 4) | (t >>> 28))) | 0;
        t = d + (a ^ b ^ c) + w8 + 0x8771f681; d = (a + ((t << 11) | (t >>> 21))) | 0;
        t = c + (d ^ a ^ b) + w11 + 0x6d9d6122; c = (d + ((t << 16) | (t >>> 16))) | 0;
        t = b + (c ^ d ^ a) + w14 + 0xfde5380c; b = (c + ((t << 23) | (t >>> 9))) | 0;
        t = a + (b ^ c ^ d) + w1 + 0xa4beea44; a = (b + ((t << 4) | (t >>> 28))) | 0;
        t = d + (a ^ b ^ c) + w4 + 0x4bdecfa9; d = (a + ((t << 11) | (t >>> 21))) | 0;
        t = c + (d ^ a ^ b) + w7 + 0xf6bb4b60; c = (d + ((t << 16) | (t >>> 16))) | 0;
        t = b + (c ^ d ^ a) + w10 + 0xbebfbc70; b = (c + ((t << 23) | (t >>> 9))) | 0;
        t = a + (b ^ c ^ d) + w13 + 0x289b7ec6; a = (b + ((t << 4) | (t >>> 28))) | 0;
        t = d + (a ^ b ^ c) + w0 + 0xeaa127fa; d = (a + ((t << 11) | (t >>> 21))) | 0;
        t = c + (d ^ a ^ b) + w3 + 0xd4ef3085; c = (d + ((t << 16) | (t >>> 16))) | 0;
        t = b + (c ^ d ^ a) + w6 + 0x04881d05; b = (c + ((t << 23) | (t >>> 9))) | 0;
        t = a + (b ^ c ^ d) + w9 + 0xd9d4d039; a = (b + ((t << 4) | (t >>> 28))) | 0;
        t = d + (a ^ b ^ c) + w12 + 0xe6db99e5; d = (a + ((t << 11) | (t >>> 21))) | 0;
        t = c + (d ^ a ^ b) + w15 + 0x1fa27cf8; c = (d + ((t << 16) | (t >>> 16))) | 0;
        t = b + (c ^ d ^ a) + w2 + 0xc4ac5665; b = (c + ((t << 23) | (t >>> 9))) | 0;
        t = a + (c ^ (b | ~d)) + w0 + 0xf4292244; a = (b + ((t << 6) | (t >>> 26))) | 0;
        t = d + (b ^ (a | ~c)) + w7 + 0x432aff97; d = (a + ((t << 10) | (t >>> 22))) | 0;
        t = c + (a ^ (d | ~b)) + w14 + 0xab9423a7; c = (d + ((t << 15) | (t >>> 17))) | 0;
        t = b + (d ^ (c | ~a)) + w5 + 0xfc93a039; b = (c + ((t << 21) | (t >>> 11))) | 0;
        t = a + (c ^ (b | ~d)) + w12 + 0x655b59c3; a = (b + ((t << 6) | (t >>> 26))) | 0;
        t = d + (b ^ (a | ~c)) + w3 + 0x8f0ccc92; d = (a + ((t << 10) | (t >>> 22))) | 0;
        t = c + (a ^ (d | ~b)) + w10 + 0xffeff47d; c = (d + ((t << 15) | (t >>> 17))) | 0;
        t = b + (d ^ (c | ~a)) + w1 + 0x85845dd1; b = (c + ((t << 21) | (t >>> 11))) | 0;
        t = a + (c ^ (b | ~d)) + w8 + 0x6fa87e4f; a = (b + ((t << 6) | (t >>> 26))) | 0;
        t = d + (b ^ (a | ~c)) + w15 + 0xfe2ce6e0; d = (a + ((t << 10) | (t >>> 22))) | 0;
        t = c + (a ^ (d | ~b)) + w6 + 0xa3014314; c = (d + ((t << 15) | (t >>> 17))) | 0;
        t = b + (d ^ (c | ~a)) + w13 + 0x4e0811a1; b = (c + ((t << 21) | (t >>> 11))) | 0;
        t = a + (c ^ (b | ~d)) + w4 + 0xf7537e82; a = (b + ((t << 6) | (t >>> 26))) | 0;
        t = d + (b ^ (a | ~c)) + w11 + 0xbd3af235; d = (a + ((t << 10) | (t >>> 22))) | 0;
        t = c + (a ^ (d | ~b)) + w2 + 0x2ad7d2bb; c = (d + ((t << 15) | (t >>> 17))) | 0;
        t = b + (d ^ (c | ~a)) + w9 + 0xeb86d391; b = (c + ((t << 21) | (t >>> 11))) | 0;
        a0 = (a0 + a) | 0;
        b0 = (b0 + b) | 0;
        c0 = (c0 + c) | 0;
        d0 = (d0 + d) | 0;
    }

    // The digest in lower-case hexadecimal, as character codes.
    var state = [a0, b0, c0, d0];
    var out = [];
    var n = 0;
    var byteValue, digit;
    for (i = 0; i < 4; i++) {
        for (j = 0; j < 4; j++) {
            byteValue = (state[i] >>> (j * 8)) & 0xff;
            digit = byteValue >> 4;
            out[n++] = digit < 10 ? 48 + digit : 87 + digit;
            digit = byteValue & 0x0f;
            out[n++] = digit < 10 ? 48 + digit : 87 + digit;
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
    // Whole quartets of alphabet characters first, without the tests for skipped characters
    // and the end; the first quartet that is not one goes to the careful loop below.
    while (i + 4 <= len) {
        c1 = values[str.charCodeAt(i) & 0xff];
        c2 = values[str.charCodeAt(i + 1) & 0xff];
        c3 = values[str.charCodeAt(i + 2) & 0xff];
        c4 = values[str.charCodeAt(i + 3) & 0xff];
        if ((c1 | c2 | c3 | c4) < 0) {
            break;
        }
        out[n++] = (c1 << 2) | (c2 >> 4);
        out[n++] = ((c2 & 0x0f) << 4) | (c3 >> 2);
        out[n++] = ((c3 & 0x03) << 6) | c4;
        i += 4;
    }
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
    var n = input.length, keyLength = cryptkey.length;
    var out = new Array(n);
    var i, j, a, x, y;
    for (i = 0; i < 256; i++) {
        box[i] = i;
    }
    // Every value is a whole number from 0 up, so "& 255" is the remainder by 256. Each box
    // entry is read once per step, into a local.
    for (j = 0, i = 0; i < 256; i++) {
        x = box[i];
        j = (j + x + cryptkey[i % keyLength]) & 255;
        box[i] = box[j];
        box[j] = x;
    }
    for (a = 0, j = 0, i = 0; i < n; i++) {
        a = (a + 1) & 255;
        x = box[a];
        j = (j + x) & 255;
        y = box[j];
        box[a] = y;
        box[j] = x;
        out[i] = input[i] ^ box[(x + y) & 255];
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
