#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

namespace test_support {

// A self-signed certificate for 127.0.0.1 and its key, made by the openssl tool in `folder`
// for a TLS loopback server; the certificate is also the authority a client trusts.
struct TestCertificate {
  explicit TestCertificate(const std::filesystem::path& folder)
      : cert(folder / "cert.pem"), key(folder / "key.pem") {
    const std::string command =
        "openssl req -x509 -newkey rsa:2048 -nodes -days 2 -subj /CN=127.0.0.1"
        " -addext subjectAltName=IP:127.0.0.1 -keyout '" +
        key.string() + "' -out '" + cert.string() + "' 2>/dev/null";
    EXPECT_EQ(std::system(command.c_str()), 0) << "openssl could not make a test certificate";
  }
  std::filesystem::path cert;
  std::filesystem::path key;
};

}  // namespace test_support
