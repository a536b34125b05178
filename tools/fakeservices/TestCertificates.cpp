/*
 * Builds a self-signed authority and a server certificate signed by it, entirely in memory. Make
 * drives the helpers: each certificate gets a key, basic fields, an issuer and extensions, and is
 * signed last. Each OpenSSL step that can fail goes through Check, which throws, while smart
 * pointers free what was built so far. Only the authority's certificate can be exported as PEM.
 */
#include "TestCertificates.h"

#include <openssl/bio.h>
#include <openssl/ec.h>
#include <openssl/pem.h>
#include <openssl/x509v3.h>

#include <atomic>
#include <cstring>
#include <fstream>
#include <stdexcept>

namespace Tavorin::Tessaro::Tools::FakeServices {

namespace {

void Check(bool ok, const char* what) {
    if (!ok) throw std::runtime_error(std::string("Test certificates: ") + what);
}

KeyPtr MakeKey() {
    KeyPtr key(EVP_EC_gen("P-256"));
    Check(key != nullptr, "key generation failed");
    return key;
}

// The context gives OpenSSL both certificates, because some values are computed: "hash" from the
// subject's public key, and "keyid:always" from the issuer's key identifier.
void AddExtension(X509* certificate, X509* issuer, int nid, const char* value) {
    X509V3_CTX context;
    X509V3_set_ctx_nodb(&context);
    X509V3_set_ctx(&context, issuer, certificate, nullptr, nullptr, 0);
    X509_EXTENSION* extension = X509V3_EXT_conf_nid(nullptr, &context, nid, value);
    Check(extension != nullptr, "extension failed");
    const bool added = X509_add_ext(certificate, extension, -1) == 1;
    // X509_add_ext stores a copy, so this one is freed here, before Check can throw and leak it.
    X509_EXTENSION_free(extension);
    Check(added, "adding an extension failed");
}

// Leaves the certificate without issuer, extensions and signature, which Make adds.
X509Ptr MakeCertificate(EVP_PKEY* key, const std::string& commonName) {
    // Shared by all calls, so certificates made in one process get different serial numbers, also
    // across threads.
    static std::atomic<long> serial{1};
    X509Ptr certificate(X509_new());
    Check(certificate != nullptr, "certificate allocation failed");
    X509* c = certificate.get();
    // X.509 versions are stored from zero, so 2 means version 3, the one that allows extensions.
    Check(X509_set_version(c, 2) == 1, "version");
    Check(ASN1_INTEGER_set(X509_get_serialNumber(c), serial++) == 1, "serial");
    // Starting an hour back keeps the certificate valid for a clock that runs slightly behind. The
    // end lies seven days ahead.
    Check(X509_gmtime_adj(X509_getm_notBefore(c), -3600) != nullptr, "start of validity");
    Check(X509_gmtime_adj(X509_getm_notAfter(c), 7 * 24 * 3600) != nullptr, "end of validity");
    Check(X509_set_pubkey(c, key) == 1, "public key");
    X509_NAME* name = X509_get_subject_name(c);
    Check(X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_UTF8, reinterpret_cast<const unsigned char*>(commonName.c_str()),
                                     -1, -1, 0) == 1,
          "subject");
    return certificate;
}

}  // namespace

TestCertificates TestCertificates::Make(const std::string& authorityName) {
    TestCertificates made;
    made.authorityKey_ = MakeKey();
    made.authorityCertificate_ = MakeCertificate(made.authorityKey_.get(), authorityName);
    X509* authority = made.authorityCertificate_.get();
    // Issuer and subject are the same, which marks the authority as self-issued.
    Check(X509_set_issuer_name(authority, X509_get_subject_name(authority)) == 1, "issuer");
    AddExtension(authority, authority, NID_basic_constraints, "critical,CA:TRUE");
    AddExtension(authority, authority, NID_key_usage, "critical,keyCertSign,cRLSign");
    // Must be in place before the server's authority key identifier is added, which is read from
    // it.
    AddExtension(authority, authority, NID_subject_key_identifier, "hash");
    // The signature covers all fields and extensions, so nothing may change after it. X509_sign
    // returns the signature's size, hence the test for more than zero.
    Check(X509_sign(authority, made.authorityKey_.get(), EVP_sha256()) > 0, "signing the authority");

    made.serverKey_ = MakeKey();
    made.serverCertificate_ = MakeCertificate(made.serverKey_.get(), "127.0.0.1");
    X509* server = made.serverCertificate_.get();
    Check(X509_set_issuer_name(server, X509_get_subject_name(authority)) == 1, "issuer");
    AddExtension(server, authority, NID_basic_constraints, "critical,CA:FALSE");
    AddExtension(server, authority, NID_key_usage, "critical,digitalSignature");
    AddExtension(server, authority, NID_ext_key_usage, "serverAuth");
    // Clients match the host they connect to against these entries, so both the address and
    // localhost are listed.
    AddExtension(server, authority, NID_subject_alt_name, "IP:127.0.0.1,DNS:localhost");
    AddExtension(server, authority, NID_authority_key_identifier, "keyid:always");
    // Signed with the authority's key, not the server's own, so that trusting the authority is
    // enough.
    Check(X509_sign(server, made.authorityKey_.get(), EVP_sha256()) > 0, "signing the server certificate");
    return made;
}

std::string TestCertificates::AuthorityPem() const {
    std::unique_ptr<BIO, decltype(&BIO_free)> bio(BIO_new(BIO_s_mem()), &BIO_free);
    Check(bio != nullptr && PEM_write_bio_X509(bio.get(), authorityCertificate_.get()) == 1, "writing PEM");
    char* data = nullptr;
    // The pointer refers to memory owned by the BIO, so the text is copied into the string before
    // the BIO is freed.
    const long size = BIO_get_mem_data(bio.get(), &data);
    return std::string(data, static_cast<std::size_t>(size));
}

void TestCertificates::WriteAuthority(const std::filesystem::path& file) const {
    std::ofstream out(file, std::ios::binary | std::ios::trunc);
    out << AuthorityPem();
    // Writing to a stream that failed to open does nothing and leaves it failed, so this check
    // also catches a path that cannot be opened.
    Check(static_cast<bool>(out), "writing the authority file");
}

}  // namespace Tavorin::Tessaro::Tools::FakeServices
