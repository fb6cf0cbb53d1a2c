/*
 * Computes SHA-256 digests through OpenSSL's EVP interface and returns them as lower-case hex
 * text. Memory and files go through the same small wrapper, which is started on construction, fed
 * any number of pieces and finished once.
 */
#include "Engine/Assets/AssetHash.h"

#include <array>
#include <fstream>
#include <memory>
#include <openssl/evp.h>

namespace engine {
namespace {

struct DigestDeleter {
    void operator()(EVP_MD_CTX* ctx) const { EVP_MD_CTX_free(ctx); }
};

std::string Hex(const unsigned char* digest, unsigned int length) {
    static const char* const digits = "0123456789abcdef";
    std::string out;
    out.reserve(length * 2);
    for (unsigned int i = 0; i < length; ++i) {
        // High half first, so the byte 0xAF becomes "af".
        out.push_back(digits[digest[i] >> 4]);
        out.push_back(digits[digest[i] & 0xF]);
    }
    return out;
}

class Sha256 {
public:
    Sha256() : ctx_(EVP_MD_CTX_new()) { EVP_DigestInit_ex(ctx_.get(), EVP_sha256(), nullptr); }
    void Add(const char* data, std::size_t size) { EVP_DigestUpdate(ctx_.get(), data, size); }
    std::string Finish() {
        std::array<unsigned char, EVP_MAX_MD_SIZE> digest{};
        unsigned int length = 0;
        EVP_DigestFinal_ex(ctx_.get(), digest.data(), &length);
        return Hex(digest.data(), length);
    }

private:
    std::unique_ptr<EVP_MD_CTX, DigestDeleter> ctx_;
};

} // namespace

std::string AssetHash::OfBytes(std::string_view bytes) {
    Sha256 sha;
    sha.Add(bytes.data(), bytes.size());
    return sha.Finish();
}

std::optional<std::string> AssetHash::OfFile(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        return std::nullopt;
    }
    Sha256 sha;
    std::array<char, 64 * 1024> buffer{};
    // Read in pieces so that a large file is never held whole. The last read usually comes up
    // short and ends the loop, but gcount still gives the bytes it delivered, possibly none.
    while (in) {
        in.read(buffer.data(), static_cast<std::streamsize>(buffer.size()));
        sha.Add(buffer.data(), static_cast<std::size_t>(in.gcount()));
    }
    // Reaching the end sets only the eof and fail bits; bad means a real read error, where the
    // digest would cover just part of the file.
    if (in.bad()) {
        return std::nullopt;
    }
    return sha.Finish();
}

} // namespace engine
