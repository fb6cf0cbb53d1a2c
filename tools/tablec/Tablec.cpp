/*
 * Turns the argument list into one of two runs: a compile, which reads, checks and encodes all
 * tables, or a dump, which decodes one compiled file back into text. During a compile, errors from
 * reading, parsing and rule checking gather in one Diagnostics object, and output starts only if
 * it is still empty. All tables are encoded in memory before the first file is opened, and both
 * runs end in a status of 0 or 1.
 */
#include "tablec/Tablec.h"

#include "Core/Model/ConfigScripts/ConfigTable.h"
#include "Core/Model/ConfigScripts/RowFields.h"
#include "tablec/AssetManifest.h"
#include "tablec/Content.h"
#include "tablec/ContentRules.h"

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <map>
#include <optional>

namespace bb::tablec {
namespace {

namespace fs = std::filesystem;

// An empty string means the flag was not given. Once ParseOptions succeeds, either `in`, `out` and
// `manifest` are all filled, or `dump` is set and at least one of `in` and `out` is empty.
struct Options {
    std::string in;
    std::string out;
    std::string manifest;
    std::string dump;
};

constexpr const char* kUsage = "usage: tablec --in DIR --out DIR [--manifest FILE]\n"
                               "       tablec --dump FILE\n";

std::optional<Options> ParseOptions(const std::vector<std::string>& args, std::ostream& err) {
    Options options;
    for (std::size_t i = 0; i < args.size(); ++i) {
        const std::string& flag = args[i];
        std::string* target = flag == "--in"         ? &options.in
                              : flag == "--out"      ? &options.out
                              : flag == "--manifest" ? &options.manifest
                              : flag == "--dump"     ? &options.dump
                                                     : nullptr;
        // A known flag in last place has no value after it; refusing it here keeps the args[++i]
        // below within the vector.
        if (target == nullptr || i + 1 >= args.size()) {
            err << "tablec: " << (target == nullptr ? "unknown argument " : "missing value after ") << flag << '\n'
                << kUsage;
            return std::nullopt;
        }
        *target = args[++i];
    }
    const bool compile = !options.in.empty() && !options.out.empty();
    // The two sides are equal when both modes were asked for or neither was. No arguments give
    // false == false, and --in, --out and --dump together give true == true; both print the usage.
    if (compile == !options.dump.empty()) {
        err << kUsage;
        return std::nullopt;
    }
    if (compile) {
        // A trailing slash leaves an empty file name, which parent_path drops: "data/tables/"
        // becomes "data/tables". Without this the default manifest would be
        // "data/tables/assets.tsv" instead of "data/assets.tsv".
        fs::path in = fs::path(options.in).lexically_normal();
        if (!in.has_filename()) {
            in = in.parent_path();
        }
        options.in = in.generic_string();
        if (options.manifest.empty()) {
            options.manifest = (in.parent_path() / "assets.tsv").generic_string();
        }
    }
    return options;
}

bool WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream file(path, std::ios::binary | std::ios::trunc);
    file.write(reinterpret_cast<const char*>(bytes.data()), static_cast<std::streamsize>(bytes.size()));
    // Closing flushes the buffer, so a write that fails only at that point still shows in the
    // state returned below.
    file.close();
    return static_cast<bool>(file);
}

// Writes every file beside its final name first and renames them only when
// all were written, so a failed run leaves the earlier output as it was.
bool WriteOutput(const fs::path& folder, const std::map<std::string, std::vector<uint8_t>>& files, std::ostream& err) {
    std::error_code error;
    fs::create_directories(folder, error);
    if (error) {
        err << folder.generic_string() << ": cannot be made: " << error.message() << '\n';
        return false;
    }
    std::vector<std::pair<fs::path, fs::path>> written; // temporary, final
    bool ok = true;
    for (const auto& [name, bytes] : files) {
        // Recorded before the write is tried, so that the cleanup at the end also removes a
        // half-written temporary.
        written.emplace_back(folder / ("." + name + ".tmp"), folder / name);
        if (!WriteFile(written.back().first, bytes)) {
            err << written.back().first.generic_string() << ": cannot be written\n";
            ok = false;
            break;
        }
    }
    for (std::size_t i = 0; ok && i < written.size(); ++i) {
        fs::rename(written[i].first, written[i].second, error);
        if (error) {
            err << written[i].second.generic_string() << ": cannot be written: " << error.message() << '\n';
            ok = false;
        }
    }
    // Runs after success and failure alike. Temporaries already renamed no longer exist, and
    // removing a missing file is not an error; the result is already settled in `ok`.
    for (const auto& [temporary, final] : written) {
        fs::remove(temporary, error);
    }
    return ok;
}

int Compile(const Options& options, std::ostream& out, std::ostream& err) {
    Diagnostics diagnostics;
    const std::map<std::string, std::string> sources = ReadSources(options.in, diagnostics);
    std::string manifestText;
    // A manifest that cannot be read is recorded rather than ending the run, so the errors in the
    // table sources are still reported along with it.
    if (!ReadTextFile(options.manifest, manifestText)) {
        diagnostics.Error(options.manifest, 1, "the asset manifest cannot be read");
    }
    const Content content = CheckSources(sources, options.in, manifestText, options.manifest, diagnostics);
    if (!diagnostics.Empty()) {
        diagnostics.Print(err);
        err << "tablec: " << diagnostics.All().size() << " error(s); nothing written\n";
        return 1;
    }
    std::map<std::string, std::vector<uint8_t>> files;
    std::size_t rows = 0;
    // The lambda is called once per row type, and the type_identity argument only carries that
    // type. The map is keyed by the bare file name, which WriteOutput joins to the folder.
    ForEachRowType([&]<class Row>(std::type_identity<Row>) {
        files[std::string(RowSchema<Row>::FileName)] = EncodeTable(content.Get<Row>().rows);
        rows += content.Get<Row>().rows.size();
    });
    if (!WriteOutput(options.out, files, err)) {
        return 1;
    }
    out << "tablec: " << files.size() << " tables, " << rows << " rows written to " << options.out << '\n';
    return 0;
}

// The whole table is built before the first row is printed, so bytes that make the constructor
// throw yield a message and status 1 without any rows.
template <class Row>
int DumpAs(const std::vector<uint8_t>& bytes, const std::string& file, std::ostream& out, std::ostream& err) {
    TableBuffer buffer(bytes);
    try {
        const ConfigTable<Row> table(buffer);
        for (const auto& row : table.DataList()) {
            out << row->ToString() << '\n';
        }
        return 0;
    } catch (const std::exception& e) {
        err << file << ": cannot be read as " << RowSchema<Row>::FileName << ": " << e.what() << '\n';
        return 1;
    }
}

int Dump(const std::string& file, std::ostream& out, std::ostream& err) {
    std::string text;
    if (!ReadTextFile(file, text)) {
        err << file << ": cannot be read\n";
        return 1;
    }
    const std::vector<uint8_t> bytes(text.begin(), text.end());
    const std::string name = fs::path(file).filename().string();
    // DumpAs returns 0 or 1, so -1 can only mean that no row type matched the name.
    int status = -1;
    ForEachRowType([&]<class Row>(std::type_identity<Row>) {
        // The row type is chosen by file name alone, without the folder: "out/tbsounds" is
        // compared as "tbsounds". A renamed file is therefore not recognised.
        if (name == RowSchema<Row>::FileName) {
            status = DumpAs<Row>(bytes, file, out, err);
        }
    });
    if (status < 0) {
        err << file << ": the file name is none of the twelve tables (tbsounds, tbbattleagentbasic, ...)\n";
        return 1;
    }
    return status;
}

} // namespace

// The manifest is parsed even when the tables had errors, so both sets are reported together.
// Errors already in `diagnostics` on entry, such as an unreadable manifest, also hold back the
// content rules.
Content CheckSources(const std::map<std::string, std::string>& sources, const std::string& folder,
                     std::string_view manifestText, const std::string& manifestFile, Diagnostics& diagnostics) {
    Content content = ParseContent(sources, folder, diagnostics);
    AssetManifest manifest = AssetManifest::Parse(manifestText, manifestFile, diagnostics);
    // The rules compare rows across tables; with a table that did not parse
    // they would only repeat its errors.
    if (diagnostics.Empty()) {
        CheckContent(content, manifest, diagnostics);
    }
    return content;
}

int RunTablec(const std::vector<std::string>& args, std::ostream& out, std::ostream& err) {
    const std::optional<Options> options = ParseOptions(args, err);
    if (!options) {
        return 1;
    }
    return options->dump.empty() ? Compile(*options, out, err) : Dump(options->dump, out, err);
}

} // namespace bb::tablec
