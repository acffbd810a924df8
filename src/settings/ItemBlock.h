#pragma once

// One item block ("New" kind ... "End") of a settings, profile or service file:
// read into an item record and written from one, over the table of its keys.

#include "base/Tokens.h"
#include "settings/SettingsDocument.h"

#include <string>
#include <vector>

namespace vorda {

// The keys of one block after its kind name, through its "End". defaultNote
// is what an "AttachNote" block starts from; what was out of range goes to
// problems, naming the record by itemIndex. False when the text ended first.
bool ReadItemKeys(TokenReader& in, ItemRecord& record, const NoteDef& defaultNote, int itemIndex,
                  std::vector<ReadProblem>& problems);
// The whole block, "New" line first; a note whose font is noteFont is written without it.
void WriteItemBlock(TokenWriter& out, const ItemRecord& record, const FontDef& noteFont);

// A time or date group (ReadTime, ReadDate) after key; out of range, it is 0
// and what the file holds is added to bad.
template <typename Group>
Group ReadGroup(TokenReader& in, Group (*read)(TokenReader&), std::string_view key, std::string& bad);

// How a line names a record: its number in the file and kind ("item 3 (Large)").
std::string ItemRecordName(const ItemRecord& record);

} // namespace vorda
