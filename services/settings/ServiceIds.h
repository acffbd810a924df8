#pragma once

#include <string>
#include <string_view>

namespace vorda {

// Service IDs are the keys to users' layouts: 32 characters from a 32-letter
// alphabet without look-alikes (160 random bits), issued by the service. Only
// their SHA-256 is stored, so a copy of the database does not give the IDs away;
// with this much randomness a plain hash cannot be reversed by guessing.

std::string NewServiceId();

// The ID as the user typed it, in lower case; empty when it cannot be one of ours.
std::string NormalServiceId(std::string_view typed);

// Hex SHA-256 of a normal ID.
std::string ServiceIdHash(std::string_view normalId);

} // namespace vorda
