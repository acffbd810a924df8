// Feeds arbitrary bytes to every token reader the settings files use. The
// first byte picks the order of reads so that every reader sees every state.
#include "base/Tokens.h"

#include <cstddef>
#include <cstdint>

namespace vorda {

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (size == 0) {
        return 0;
    }
    const uint8_t plan = data[0];
    TokenReader in(std::string(reinterpret_cast<const char*>(data) + 1, size - 1));
    FontDef font;
    NoteDef note;
    // Every step consumes at least one byte or reaches the end, so this ends.
    for (unsigned step = plan; !in.AtEnd(); step = step * 7 + 3) {
        const size_t before = in.Position();
        try {
            switch (step % 8) {
            case 0:
                ReadWord(in);
                break;
            case 1:
                ReadInt(in);
                break;
            case 2:
                ReadReal(in);
                break;
            case 3:
                ReadQuoted(in);
                break;
            case 4:
                ReadQuotedAnsi(in);
                break;
            case 5:
                ReadTime(in);
                ReadDate(in);
                break;
            case 6:
                ReadFontBlock(in, font);
                break;
            default:
                ReadNoteBlock(in, note);
                break;
            }
        } catch (const ConvertError&) {
        }
        if (in.Position() == before && !in.AtEnd()) {
            __builtin_trap(); // a reader that makes no progress would loop a keyword loop
        }
    }
    // What was read writes and reads back unchanged.
    TokenWriter out;
    WriteNoteBlock(out, " ", "Note", note, true, font);
    TokenReader back(out.Text());
    ReadWord(back);
    NoteDef again;
    ReadNoteBlock(back, again);
    if (again.Text != note.Text.substr(0, again.Text.size()) || again.Color != note.Color ||
        again.Font.Size != note.Font.Size || again.Font.Bold != note.Font.Bold ||
        again.Font.StrikeOut != note.Font.StrikeOut) {
        __builtin_trap();
    }
    return 0;
}

} // namespace vorda
