/*
 * Turns the machine id text into a short identifier: Get reads the first usable id file,
 * FromMachineId hashes its text behind a fixed prefix, and the result is cached for the process.
 */
#include "data/save/DeviceId.h"

#include <openssl/evp.h>

#include <array>
#include <cstdio>
#include <fstream>
#include <memory>

namespace vornel {

namespace {

// Hashed together with the machine id, so changing it changes the identifier of a device.
constexpr const char* kAppScope = "vornel.device-id.v1";

std::string ReadMachineId() {
  for (const char* path : {"/etc/machine-id", "/var/lib/dbus/machine-id"}) {
    std::ifstream in(path);
    std::string line;
    // An unreadable file or an empty first line falls through to the next path.
    if (in && std::getline(in, line) && !line.empty()) return line;
  }
  return {};
}

}  // namespace

std::string DeviceId::FromMachineId(const std::string& machineId) {
  std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> ctx(EVP_MD_CTX_new(), EVP_MD_CTX_free);
  std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
  unsigned int size = 0;
  const std::string scoped = std::string(kAppScope) + ":" + machineId;
  if (!ctx || EVP_DigestInit_ex(ctx.get(), EVP_sha256(), nullptr) != 1 ||
      EVP_DigestUpdate(ctx.get(), scoped.data(), scoped.size()) != 1 ||
      EVP_DigestFinal_ex(ctx.get(), digest.data(), &size) != 1)
    return "unknown-device";
  // 16 bytes are plenty to tell devices apart.
  std::string hex;
  // Two hex digits and the terminator; 16 bytes make 32 digits.
  char buf[3];
  for (unsigned int i = 0; i < 16 && i < size; ++i) {
    std::snprintf(buf, sizeof buf, "%02x", digest[i]);
    hex += buf;
  }
  return hex;
}

const std::string& DeviceId::Get() {
  static const std::string id = [] {
    const std::string machine = ReadMachineId();
    return machine.empty() ? std::string("unknown-device") : FromMachineId(machine);
  }();
  return id;
}

}  // namespace vornel
