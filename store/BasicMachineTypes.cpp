/*
 * Builds the list of basic machine types from a fixed catalogue. For each row, AddBasicType looks
 * up the NC filter and namespace URI by internal name, translates the display name and marks
 * turning families. FindFilterRow returns the first fitting row of kFilterRows, and kIsoRow serves
 * each family that has neither a filter row nor a URI of its own. NamespaceUri puts
 * kNamespaceBaseUri before each path. The list lives in entries_, which BuildBasicTypes fills once
 * and AddBasicType caps at kMaxEntries.
 */
#include "store/BasicMachineTypes.h"

#include "support/GString.h"
#include "support/MessageTable.h"

namespace {

// Exact needs the whole internal name; Prefix lets one row cover every name that starts with it.
enum class Match { Exact, Prefix };

// The NC filters that read a family of their own. Names compare with exact case.
struct FilterRow {
    std::string_view internalName;
    Match match;
    std::string_view filter;
    std::string_view uriPath;
};

constexpr std::string_view kFanucFilter = "ncfilter_fanuc";
constexpr std::string_view kFanucPath = "/namespace/nc/format/iso/mill-fanuc";
constexpr std::string_view kSiemensFilter = "ncfilter_siemens";
constexpr std::string_view kSiemensPath = "/namespace/nc/format/iso/mill-siemens";

// Searched in order, and the first fit wins. The TURNFANUC prefix row covers TURNFANUCA,
// TURNFANUCB and TURNFANUCC.
constexpr FilterRow kFilterRows[] = {
    {"MILLMILLPLUS", Match::Exact, "ncfilter_millplus", "/namespace/nc/format/iso/mill-millplus"},
    {"MILLFANUC", Match::Exact, kFanucFilter, kFanucPath},
    {"TURNTRAUB", Match::Exact, kFanucFilter, kFanucPath},
    {"MILLHAAS", Match::Exact, kFanucFilter, kFanucPath},
    {"TURNHAAS", Match::Exact, kFanucFilter, kFanucPath},
    {"MILLVISEL", Match::Exact, kFanucFilter, kFanucPath},
    {"MILLBOSCHMTX", Match::Exact, kFanucFilter, kFanucPath},
    {"TURNFANUC", Match::Prefix, kFanucFilter, kFanucPath},
    {"MILLMACH3", Match::Exact, "ncfilter_mach3", "/namespace/nc/format/iso/mach3"},
    {"MILLS840DNEW", Match::Exact, kSiemensFilter, kSiemensPath},
    {"TURNS840DNEW", Match::Exact, kSiemensFilter, kSiemensPath},
    {"FANUCSIMPLE", Match::Exact, "ncfilter_simple", "/namespace/nc/format/iso/mill-plasma"},
    {"MILLDECKEL4", Match::Exact, "ncfilter_deckel", "/namespace/nc/format/iso/deckel"},
    {"MILLROEDERS", Match::Exact, "ncfilter_roeders", "/namespace/nc/format/iso/mill-roeders"},
    {"HEIDENHAINISO", Match::Exact, "ncfilter_heidiso", "/namespace/nc/format/iso/heidiso"},
    {"FANUCROBOT", Match::Exact, "ncfilter_robot", "/namespace/nc/format/iso/robot"},
    {"MILLTURNAPT", Match::Exact, "ncfilter_apt", "/namespace/nc/format/iso/APT"},
    {"MILLTURNEMCO", Match::Exact, "ncfilter_emco", "/namespace/nc/format/iso/emco"},
};

// Every other family reads through the ISO filter, unless it names its own URI.
constexpr FilterRow kIsoRow = {"", Match::Prefix, "ncfilter_iso", "/namespace/nc/format/iso/advanced"};

// The built-in families, in the order the list shows them. An empty path: none given.
struct CatalogueRow {
    std::string_view displayName;
    std::string_view internalName;
    std::string_view uriPath;
};

constexpr std::string_view kNciPath = "/namespace/nc/format/mastercam-nci";

// A row with a path passes a full namespace URI to AddBasicType, which then skips the ISO default.
// HEIDENHAIN, for example, gets no filter and the Heidenhain URI.
constexpr CatalogueRow kCatalogueRows[] = {
    {"ISO Milling", "MILLISO", {}},
    {"ISO Turning", "TURNISO", {}},
    {"Anilam Crusader", "MILLANILAMCRU", {}},
    {"Bosch MTX", "MILLBOSCHMTX", {}},
    {"DynaPath", "MILLDYNAPATH", {}},
    {"Deckel Dialog 4", "MILLDECKEL4", {}},
    {"Emco", "MILLTURNEMCO", {}},
    {"EPL2", "MILLEPL2", {}},
    {"Fanuc Milling", "MILLFANUC", {}},
    {"Fanuc Turning (G-Code A)", "TURNFANUCA", {}},
    {"Fanuc Turning (G-Code B)", "TURNFANUCB", {}},
    {"Fanuc Turning (G-Code C)", "TURNFANUCC", {}},
    {"Fanuc Laser/Plasma/Punch", "FANUCSIMPLE", {}},
    {"Fanuc Robot", "FANUCROBOT", {}},
    {"Haas Milling", "MILLHAAS", {}},
    {"Haas Turning", "TURNHAAS", {}},
    {"Heidenhain Milling", "HEIDENHAIN", "/namespace/nc/format/heidenhain"},
    {"Heidenhain ISO", "HEIDENHAINISO", {}},
    {"ISO G2<->G3", "MILLISOG2G3", {}},
    {"ISO Turning G2<->G3", "TURNISOG2G3", {}},
    {"ISO G18/G19 G2<->G3", "MILLISOG2G3G18G19", {}},
    {"Mach3", "MILLMACH3", {}},
    {"Maho (X -> -X, Y<->Z)", "MILLMAHOSWAP", {}},
    {"Mazak ISO Milling", "MILLMAZAK", {}},
    {"Mazak ISO Turning", "TURNMAZAK", {}},
    {"MillPlus", "MILLMILLPLUS", {}},
    {"NUM", "MILLNUM", {}},
    {"Okuma Milling", "MILLOKUMA", {}},
    {"Okuma Turning", "TURNOKUMA", {}},
    {"OSAI", "MILLOSAI", {}},
    {"Traub Turning", "TURNTRAUB", {}},
    {"Roeders Milling", "MILLROEDERS", {}},
    {"Siemens 800 Milling", "MILLS800", {}},
    {"Siemens 800 Turning", "TURNS800", {}},
    {"Siemens 840D Milling", "MILLS840D", {}},
    {"Siemens 840D Turning", "TURNS840D", {}},
    {"Siemens 840D Mill (Adv)", "MILLS840DNEW", {}},
    {"Siemens 840D Turn (Adv)", "TURNS840DNEW", {}},
    {"Visel", "MILLVISEL", {}},
    {"APT", "MILLTURNAPT", {}},
    {"NCI File Millling", "MILLNCI", kNciPath},
    {"NCI File Turning ", "TURNNCI", kNciPath},
    {"VELMO NC XML", "MILLXML", "/xml/2004/nc"},
};

// Words of display names that are shown in the host's language.
struct TranslatedWord {
    std::string_view english;
    unsigned text;
};

// Tried in this order, so a name holding both words would have only Milling replaced.
constexpr TranslatedWord kTranslatedWords[] = {
    {"Milling", BasicMachineTypes::kMillingText},
    {"Turning", BasicMachineTypes::kTurningText},
};

const FilterRow* FindFilterRow(std::string_view internalName)
{
    for (const FilterRow& row : kFilterRows) {
        bool matches = row.match == Match::Exact ? internalName == row.internalName
                                                 : internalName.starts_with(row.internalName);
        if (matches)
            return &row;
    }
    return nullptr;
}

std::string Cut(std::string_view text, std::size_t maxLength)
{
    // Keeps at most maxLength characters; shorter text is copied whole.
    return std::string(text.substr(0, maxLength));
}

// Replaces the first word of kTranslatedWords that occurs (in any case) by its text; only
// one word is replaced. A host table without that text keeps the English word.
std::string TranslateDisplayName(std::string_view displayName)
{
    std::string result(displayName);
    for (const TranslatedWord& word : kTranslatedWords) {
        std::size_t position = GString::FindNoCase(result, word.english);
        if (position == std::string::npos)
            continue;
        // The loop stops at the first word found even when the host has no text for it, so the
        // second word is never tried in that case.
        if (MessageTable::Host().Has(word.text))
            result.replace(position, word.english.size(), MessageTable::Host().Text(word.text));
        break;
    }
    return result;
}

} // namespace

std::string BasicMachineTypes::NamespaceUri(std::string_view path)
{
    // The path is appended to kNamespaceBaseUri as it is, with no separator added.
    std::string uri(kNamespaceBaseUri);
    uri += path;
    return uri;
}

int BasicMachineTypes::BuildBasicTypes()
{
    // The catalogue is added only while the list is empty. Repeated calls add nothing and return
    // the count, and a list that already holds entries gets no catalogue rows.
    if (entries_.empty())
        for (const CatalogueRow& row : kCatalogueRows) {
            if (row.uriPath.empty())
                AddBasicType(row.displayName, row.internalName);
            else
                AddBasicType(row.displayName, row.internalName, NamespaceUri(row.uriPath));
        }
    return static_cast<int>(entries_.size());
}

void BasicMachineTypes::AddBasicType(std::string_view displayName, std::string_view internalName,
                                     std::optional<std::string_view> uri)
{
    // Entries beyond kMaxEntries are dropped without notice.
    if (entries_.size() >= kMaxEntries)
        return;

    BasicMachineType entry;
    entry.internalName = Cut(internalName, BasicMachineType::kMaxInternalNameLength);
    // The lookup uses the truncated internal name, so the same text decides both the stored name
    // and the filter.
    const FilterRow* row = FindFilterRow(entry.internalName);
    // A filter row gives the filter and URI, and no row with no URI gives the ISO filter. A URI
    // without a row leaves the filter empty. Example: MILLISO gets ncfilter_iso and the advanced
    // ISO URI, and TURNFANUCB gets the Fanuc filter through the prefix row.
    if (row == nullptr && !uri)
        row = &kIsoRow;
    if (row != nullptr) {
        entry.filter = Cut(row->filter, BasicMachineType::kMaxFilterLength);
        entry.uri = Cut(NamespaceUri(row->uriPath), BasicMachineType::kMaxUriLength);
    }
    // A URI passed in replaces the filter row's URI but keeps its filter.
    if (uri)
        entry.uri = Cut(*uri, BasicMachineType::kMaxUriLength);
    // Translation runs before the cut, so the length limit applies to the translated text.
    entry.displayName = Cut(TranslateDisplayName(displayName), BasicMachineType::kMaxDisplayNameLength);
    // Only a TURN prefix counts, so MILLTURNAPT and MILLTURNEMCO are not turning types.
    entry.turning = entry.internalName.starts_with("TURN");
    entries_.push_back(std::move(entry));
}
