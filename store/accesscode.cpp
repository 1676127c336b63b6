/*
 * Sets, checks and removes the access code within a DefaultsRecord in memory. The AccessCode field
 * decides how the rest is read: blank means no code, the marker sends the check to the hash in the
 * tail, and other text is itself the code. Setting and checking both go through
 * NormalizeAccessCode, so the same bytes are hashed each time.
 */
#include "store/accesscode.h"

#include <sodium.h>

#include <cstring>

#include "platform/text1252.h"

namespace vezna {

static_assert(AccessCodeHashBytes == crypto_pwhash_STRBYTES);
// Hashes already stored lie at this offset; if the field moved, they would be read from the wrong
// bytes.
static_assert(offsetof(DefaultsRecord, reserved637) == AccessCodeHashOffset);
static_assert(sizeof(DefaultsRecord::reserved637) >= AccessCodeHashBytes);
// The marker fills the field exactly, so it is neither cut nor padded.
static_assert(AccessCodeMarker.size() == sizeof(DefaultsRecord::AccessCode));

namespace {

bool SodiumReady()
{
    // sodium_init returns 1 when the library was already initialised, which also counts as ready.
    // The outcome is kept for later calls, a failure included.
    static const bool ready = sodium_init() >= 0;
    return ready;
}

// Blanks and the zero bytes of a fresh record are both "nothing".
std::string_view TrimCode(std::string_view s)
{
    auto blank = [](char c) { return c == ' ' || c == '\0'; };
    size_t b = 0, e = s.size();
    while (b < e && blank(s[b])) ++b;
    while (e > b && blank(s[e - 1])) --e;
    return s.substr(b, e - b);
}

std::string_view StoredCode(const DefaultsRecord& d) { return TrimCode(d.AccessCode.view()); }

// The hash in the tail as a NUL-terminated text; empty when the tail holds none.
std::string StoredHash(const DefaultsRecord& d)
{
    // The extra byte ends the text in any case, so the check below looks for a NUL within the tail
    // itself.
    char h[AccessCodeHashBytes + 1] = {};
    std::memcpy(h, d.reserved637, AccessCodeHashBytes);
    if (std::memchr(h, '\0', AccessCodeHashBytes) == nullptr) return {};
    return std::string(h);
}

void ZeroHash(DefaultsRecord& d) { std::memset(d.reserved637, 0, AccessCodeHashBytes); }

} // namespace

bool AccessCodeRequired(const DefaultsRecord& d) { return !StoredCode(d).empty(); }

bool AccessCodeIsHashed(const DefaultsRecord& d) { return StoredCode(d) == AccessCodeMarker; }

std::string NormalizeAccessCode(std::string_view code)
{
    std::string r(TrimCode(code));
    for (char& c : r) c = static_cast<char>(UpperCase1252(static_cast<unsigned char>(c)));
    return r;
}

bool AccessCodeMatches(const DefaultsRecord& d, std::string_view typed)
{
    if (!AccessCodeRequired(d)) return false;
    const std::string code = NormalizeAccessCode(typed);
    // A code in the clear is normalised too, since it may have been stored in lower case.
    if (!AccessCodeIsHashed(d)) return code == NormalizeAccessCode(StoredCode(d));
    const std::string hash = StoredHash(d);
    // A marker without a hash behind it unlocks nothing.
    if (hash.empty() || !SodiumReady()) return false;
    // The stored text carries its own salt and cost settings, so verifying needs only the typed
    // code.
    return crypto_pwhash_str_verify(hash.c_str(), code.data(), code.size()) == 0;
}

bool SetAccessCode(DefaultsRecord& d, std::string_view code)
{
    const std::string c = NormalizeAccessCode(code);
    if (c.empty()) {
        ClearAccessCode(d);
        return true;
    }
    if (!SodiumReady()) return false;
    // The hash is made in a local buffer, so d is touched only once hashing has succeeded.
    char hash[crypto_pwhash_STRBYTES];
    if (crypto_pwhash_str(hash, c.data(), c.size(), crypto_pwhash_OPSLIMIT_INTERACTIVE,
                          crypto_pwhash_MEMLIMIT_INTERACTIVE) != 0)
        return false;
    // Clears leftovers of a longer earlier hash; the copy then includes the NUL that StoredHash
    // looks for.
    ZeroHash(d);
    std::memcpy(d.reserved637, hash, std::strlen(hash) + 1);
    d.AccessCode = AccessCodeMarker;
    return true;
}

void ClearAccessCode(DefaultsRecord& d)
{
    d.AccessCode.blank();
    ZeroHash(d);
}

bool ProtectAccessCode(DefaultsRecord& d)
{
    if (!AccessCodeRequired(d) || AccessCodeIsHashed(d)) return true;
    // StoredCode returns a view into d, which SetAccessCode overwrites, so the text is copied
    // first.
    const std::string clear(StoredCode(d));
    return SetAccessCode(d, clear);
}

} // namespace vezna
