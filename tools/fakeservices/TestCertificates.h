#pragma once
// A throwaway certificate authority and a server certificate it signed for 127.0.0.1 and
// localhost, made fresh through OpenSSL each time (nothing is stored in the repository).
// Clients trust the authority through the PEM file WriteAuthority writes.
#include <openssl/evp.h>
#include <openssl/x509.h>

#include <filesystem>
#include <memory>
#include <string>

namespace Tavorin::Tessaro::Tools::FakeServices {

struct X509Deleter {
    void operator()(X509* certificate) const { X509_free(certificate); }
};
struct KeyDeleter {
    void operator()(EVP_PKEY* key) const { EVP_PKEY_free(key); }
};
using X509Ptr = std::unique_ptr<X509, X509Deleter>;
using KeyPtr = std::unique_ptr<EVP_PKEY, KeyDeleter>;

class TestCertificates {
public:
    // Throws std::runtime_error when OpenSSL fails.
    static TestCertificates Make(const std::string& authorityName = "Tessaro throwaway test CA");

    X509* ServerCertificate() const { return serverCertificate_.get(); }
    EVP_PKEY* ServerKey() const { return serverKey_.get(); }
    // The authority's certificate as PEM, to be named as a client's CA bundle.
    std::string AuthorityPem() const;
    void WriteAuthority(const std::filesystem::path& file) const;

private:
    KeyPtr authorityKey_;
    X509Ptr authorityCertificate_;
    KeyPtr serverKey_;
    X509Ptr serverCertificate_;
};

}  // namespace Tavorin::Tessaro::Tools::FakeServices
