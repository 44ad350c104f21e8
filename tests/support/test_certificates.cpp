/*
 * Builds a throwaway PKI with OpenSSL: a self-signed EC P-256 authority and one server certificate
 * it signs for a given DNS name, handed back as PEM text, plus a helper that writes PEM to a
 * per-process temporary file. unique_ptr aliases with custom deleters own every OpenSSL object, so
 * each early return frees what was made. NewCertificate fills the common fields of an unsigned
 * certificate, AddExtension adds v3 extensions with the issuer in context, and signing comes last
 * so the signature covers them. The authority is finished and signed before the server certificate
 * is built, because the server's authority key identifier is read from it. Any OpenSSL failure
 * yields an empty TestPki.
 */
#include "support/test_certificates.h"

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <memory>

namespace korvane::test_support {

namespace {

// Each deleter calls the matching OpenSSL free function, so the aliases below release their object
// on every path out of a function.
struct KeyFree {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
struct CertFree {
    void operator()(X509* cert) const { X509_free(cert); }
};
struct BioFree {
    void operator()(BIO* bio) const { BIO_free(bio); }
};
using Key = std::unique_ptr<EVP_PKEY, KeyFree>;
using Cert = std::unique_ptr<X509, CertFree>;
using Bio = std::unique_ptr<BIO, BioFree>;

// EVP_PKEY_Q_keygen gives null on failure, which the caller checks before building anything.
Key NewKey() {
    return Key(EVP_PKEY_Q_keygen(nullptr, nullptr, "EC", "P-256"));
}

// With the issuer in the context, "keyid:always" can read the issuer's subject key identifier and
// "hash" can hash the subject's public key. Returns false when the value cannot be turned into an
// extension or cannot be added.
bool AddExtension(X509* cert, X509* issuer, int nid, const char* value) {
    X509V3_CTX ctx;
    // No configuration database, so a value can only hold literal settings, not references to
    // config sections.
    X509V3_set_ctx_nodb(&ctx);
    X509V3_set_ctx(&ctx, issuer, cert, nullptr, nullptr, 0);
    X509_EXTENSION* ext = X509V3_EXT_conf_nid(nullptr, &ctx, nid, value);
    if (ext == nullptr) {
        return false;
    }
    // X509_add_ext stores a copy, so the extension made here is freed either way.
    const bool ok = X509_add_ext(cert, ext, -1) == 1;
    X509_EXTENSION_free(ext);
    return ok;
}

// A certificate for `key` named `commonName`; self-signed when `issuer` is null.
Cert NewCertificate(EVP_PKEY* key, const char* commonName, long serial, X509* issuer) {
    // Version 2 is X.509 v3, which extensions require. Validity runs from an hour back to a day
    // ahead. The subject name is filled before the issuer name is set, because a self-signed
    // certificate copies its own subject as issuer. The certificate comes back unsigned.
    Cert cert(X509_new());
    if (!cert) {
        return nullptr;
    }
    X509* x = cert.get();
    X509_NAME* name = X509_get_subject_name(x);
    const bool named =
        X509_set_version(x, 2) == 1 && ASN1_INTEGER_set(X509_get_serialNumber(x), serial) == 1 &&
        X509_gmtime_adj(X509_getm_notBefore(x), -3600) != nullptr &&
        X509_gmtime_adj(X509_getm_notAfter(x), 24 * 3600) != nullptr &&
        X509_set_pubkey(x, key) == 1 &&
        X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                                   reinterpret_cast<const unsigned char*>(commonName), -1, -1,
                                   0) == 1 &&
        X509_set_issuer_name(x, issuer != nullptr ? X509_get_subject_name(issuer) : name) == 1;
    // On any failed step the partly built certificate is freed by its unique_ptr.
    if (!named) {
        return nullptr;
    }
    return cert;
}

// One writer for any object: `write` puts PEM into a memory BIO. The BIO's data is not
// NUL-terminated, so the length it reports bounds the copy; a failed or empty write gives an empty
// string.
std::string Pem(int (*write)(BIO*, const void*), const void* object) {
    Bio bio(BIO_new(BIO_s_mem()));
    if (!bio || write(bio.get(), object) != 1) {
        return {};
    }
    char* data = nullptr;
    const long size = BIO_get_mem_data(bio.get(), &data);
    return size > 0 ? std::string(data, static_cast<std::size_t>(size)) : std::string();
}

// Adapts PEM_write_bio_X509 to Pem's signature; the object is only read.
int WriteCert(BIO* bio, const void* cert) {
    return PEM_write_bio_X509(bio, static_cast<X509*>(const_cast<void*>(cert)));
}

int WriteKey(BIO* bio, const void* key) {
    // No cipher and no passphrase, so the key is written unencrypted.
    return PEM_write_bio_PrivateKey(bio, static_cast<EVP_PKEY*>(const_cast<void*>(key)), nullptr,
                                    nullptr, 0, nullptr, nullptr);
}

}  // namespace

TestPki MakeTestPki(const std::string& dnsName) {
    Key caKey = NewKey();
    Key serverKey = NewKey();
    if (!caKey || !serverKey) {
        return {};
    }
    // Distinct serials 1 and 2 keep the two certificates apart for a verifier.
    Cert ca = NewCertificate(caKey.get(), "Korvane test CA", 1, nullptr);
    // The authority gets its subject key identifier before signing; the server's "keyid:always"
    // later needs it.
    if (!ca || !AddExtension(ca.get(), ca.get(), NID_basic_constraints, "critical,CA:TRUE") ||
        !AddExtension(ca.get(), ca.get(), NID_key_usage, "critical,keyCertSign,cRLSign") ||
        !AddExtension(ca.get(), ca.get(), NID_subject_key_identifier, "hash") ||
        X509_sign(ca.get(), caKey.get(), EVP_sha256()) == 0) {
        return {};
    }
    // Issued under the authority's subject name and signed with the authority's key.
    Cert server = NewCertificate(serverKey.get(), dnsName.c_str(), 2, ca.get());
    // For "localhost" the extension value is "DNS:localhost".
    const std::string altName = "DNS:" + dnsName;
    if (!server ||
        !AddExtension(server.get(), ca.get(), NID_basic_constraints, "critical,CA:FALSE") ||
        !AddExtension(server.get(), ca.get(), NID_ext_key_usage, "serverAuth") ||
        !AddExtension(server.get(), ca.get(), NID_subject_alt_name, altName.c_str()) ||
        !AddExtension(server.get(), ca.get(), NID_authority_key_identifier, "keyid:always") ||
        X509_sign(server.get(), caKey.get(), EVP_sha256()) == 0) {
        return {};
    }
    // Only the authority's certificate is exported; its key goes with this scope.
    TestPki pki;
    pki.caPem = Pem(&WriteCert, ca.get());
    pki.server.certificatePem = Pem(&WriteCert, server.get());
    pki.server.keyPem = Pem(&WriteKey, serverKey.get());
    return pki;
}

std::string WritePemFile(const std::string& name, const std::string& pem) {
    // With process id 4242 and name "ca.pem" the file is 4242-ca.pem in the temporary directory.
    const std::filesystem::path path =
        std::filesystem::temp_directory_path() / (std::to_string(::getpid()) + "-" + name);
    // The temporary stream is flushed and closed at the end of this statement, before the path is
    // handed back.
    std::ofstream(path, std::ios::binary) << pem;
    return path.string();
}

}  // namespace korvane::test_support
