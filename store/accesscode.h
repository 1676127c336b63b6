#pragma once
// The access code that guards the program at start. It is never kept in the
// clear: the settings record holds a salted, slow hash of it (Argon2id) in
// its reserved tail, and a fixed marker in `AccessCode`, so that a non-blank
// `AccessCode` still means "ask for the code". A code stored in the clear by
// an older data set still unlocks, and ProtectAccessCode replaces it by its
// hash. Codes are compared trimmed and in upper case.
#include <cstddef>
#include <string>
#include <string_view>

#include "store/records.h"

namespace vezna {

// What `AccessCode` holds while the hash lies in the reserved tail.
inline constexpr std::string_view AccessCodeMarker = "*HASHED*";
// Where the hash is kept: from the start of the reserved tail, NUL-terminated.
inline constexpr std::size_t AccessCodeHashOffset = 637;
inline constexpr std::size_t AccessCodeHashBytes = 128;  // crypto_pwhash_STRBYTES

// A code is set: the access-code dialog must be shown at start.
bool AccessCodeRequired(const DefaultsRecord& d);
// The code is stored as its hash (false for none, or one in the clear).
bool AccessCodeIsHashed(const DefaultsRecord& d);

// The form that is hashed and compared: trimmed, in upper case.
std::string NormalizeAccessCode(std::string_view code);

// The typed code unlocks the settings' code. With no code set nothing
// matches: there is nothing to unlock.
bool AccessCodeMatches(const DefaultsRecord& d, std::string_view typed);

// Stores the hash of `code` (normalised) and the marker; an empty code
// removes the code. False when the hash could not be made (out of memory):
// the record is then unchanged.
bool SetAccessCode(DefaultsRecord& d, std::string_view code);
void ClearAccessCode(DefaultsRecord& d);
// A code kept in the clear is replaced by its hash; any other record is left
// as it is. False only when hashing failed.
bool ProtectAccessCode(DefaultsRecord& d);

} // namespace vezna
