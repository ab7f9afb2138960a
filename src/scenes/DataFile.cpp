/*
 * Wraps a parsed TOML table in typed getters that throw a DataError carrying file and line. The
 * getters reach a present key through require, which notes it as read; reject_unknown_keys later
 * compares the table with those notes, so it belongs after the last read. Each DataTable keeps its
 * own notes, so a nested table needs its own check. The wrapper only points into the parsed
 * document, which must outlive it and the tables taken from it.
 */
#include "scenes/DataFile.hpp"

#include <algorithm>
#include <fstream>
#include <sstream>

namespace rh {

namespace {
std::string quoted(std::string_view s) { return "\"" + std::string(s) + "\""; }
}  // namespace

// An empty file is no error here: it parses to an empty table, and the caller's first required key
// then fails. Parser errors are rethrown as DataError so callers handle one type.
toml::table parse_data_file(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) throw DataError(path, 0, "cannot read the file");
    std::stringstream text;
    text << in.rdbuf();
    try {
        return toml::parse(text.str(), path);
    } catch (const toml::parse_error& err) {
        throw DataError(path, static_cast<long>(err.source().begin.line), std::string(err.description()));
    }
}

DataTable::DataTable(const toml::table& table, std::string file) : table_(&table), file_(std::move(file)) {}

long DataTable::line() const { return static_cast<long>(table_->source().begin.line); }

bool DataTable::has(std::string_view key) const { return table_->contains(key); }

// An absent key has no line of its own, so the error points at where the table begins.
long DataTable::line_of(std::string_view key) const {
    const toml::node* n = table_->get(key);
    return n != nullptr ? static_cast<long>(n->source().begin.line) : line();
}

void DataTable::fail(std::string_view key, const std::string& message) const {
    throw DataError(file_, line_of(key), message);
}

const toml::node& DataTable::require(std::string_view key) {
    const toml::node* n = table_->get(key);
    if (n == nullptr) throw DataError(file_, line(), "missing key " + quoted(key));
    // Noted before the caller checks the type; a wrong type throws anyway, so the note cannot hide
    // a fault.
    read_.emplace_back(key);
    return *n;
}

long long DataTable::integer(std::string_view key) {
    const toml::node& n = require(key);
    // No conversion from floating point: 3 passes, 3.0 is an error.
    if (!n.is_integer()) fail(key, quoted(key) + " must be a whole number");
    return n.as_integer()->get();
}

// The fallback covers only an absent key. A present key of the wrong type still throws, and the
// same holds for the other getters with a fallback.
long long DataTable::integer(std::string_view key, long long fallback) {
    return has(key) ? integer(key) : fallback;
}

double DataTable::number(std::string_view key) {
    const toml::node& n = require(key);
    if (n.is_integer()) return static_cast<double>(n.as_integer()->get());
    if (!n.is_floating_point()) fail(key, quoted(key) + " must be a number");
    const double v = n.as_floating_point()->get();
    // TOML can spell inf and nan, which would slip through later range checks such as v < 0.
    if (!std::isfinite(v)) fail(key, quoted(key) + " must be a finite number");
    return v;
}

double DataTable::number(std::string_view key, double fallback) { return has(key) ? number(key) : fallback; }

bool DataTable::boolean(std::string_view key) {
    const toml::node& n = require(key);
    if (!n.is_boolean()) fail(key, quoted(key) + " must be true or false");
    return n.as_boolean()->get();
}

bool DataTable::boolean(std::string_view key, bool fallback) { return has(key) ? boolean(key) : fallback; }

std::string DataTable::string(std::string_view key) {
    const toml::node& n = require(key);
    if (!n.is_string()) fail(key, quoted(key) + " must be a string");
    return n.as_string()->get();
}

std::string DataTable::string(std::string_view key, std::string_view fallback) {
    return has(key) ? string(key) : std::string(fallback);
}

// Fills out, which must have room for count floats, from an array of exactly that length. Whole
// and fractional numbers may be mixed, so [1, 2.5, 0] is a valid vec3.
void DataTable::fixed_numbers(std::string_view key, float* out, std::size_t count, const char* shape) {
    const toml::node& n = require(key);
    const toml::array* a = n.as_array();
    if (a == nullptr || a->size() != count) fail(key, quoted(key) + " must be " + shape);
    for (std::size_t i = 0; i < count; ++i) {
        const toml::node& e = *a->get(i);
        if (e.is_integer()) {
            out[i] = static_cast<float>(e.as_integer()->get());
        } else if (e.is_floating_point() && std::isfinite(e.as_floating_point()->get())) {
            out[i] = static_cast<float>(e.as_floating_point()->get());
        } else {
            fail(key, quoted(key) + " must be " + shape + " of numbers");
        }
    }
}

Vec3 DataTable::vec3(std::string_view key) {
    float v[3];
    fixed_numbers(key, v, 3, "[x, y, z]");
    return {v[0], v[1], v[2]};
}

Vec2 DataTable::vec2(std::string_view key) {
    float v[2];
    fixed_numbers(key, v, 2, "[x, y]");
    return {v[0], v[1]};
}

std::vector<std::string> DataTable::strings(std::string_view key) {
    const toml::node& n = require(key);
    const toml::array* a = n.as_array();
    if (a == nullptr) fail(key, quoted(key) + " must be a list of strings");
    std::vector<std::string> out;
    for (const toml::node& e : *a) {
        if (!e.is_string()) fail(key, quoted(key) + " must be a list of strings");
        out.push_back(e.as_string()->get());
    }
    return out;
}

// Marks only the key itself as read in this table; the keys inside are tracked by the returned
// one.
DataTable DataTable::table(std::string_view key) {
    const toml::node& n = require(key);
    if (!n.is_table()) fail(key, quoted(key) + " must be a table");
    return DataTable(*n.as_table(), file_);
}

std::vector<DataTable> DataTable::tables(std::string_view key) {
    std::vector<DataTable> out;
    if (!has(key)) return out;
    const toml::node& n = require(key);
    const toml::array* a = n.as_array();
    if (a == nullptr || !a->is_array_of_tables()) fail(key, quoted(key) + " must be a list of tables ([[" +
                                                              std::string(key) + "]])");
    for (const toml::node& e : *a) out.emplace_back(*e.as_table(), file_);
    return out;
}

long long DataTable::count(std::string_view key) {
    const long long v = integer(key);
    if (v < 0) fail(key, quoted(key) + " must not be negative");
    return v;
}

double DataTable::duration(std::string_view key) {
    const double v = number(key);
    // NaN is already refused by number, so this comparison is enough. Zero is allowed.
    if (v < 0) fail(key, quoted(key) + " must not be negative");
    return v;
}

void DataTable::reject_unknown_keys() const {
    // toml++ keeps a table sorted by key, so of several unknown keys the first by name is
    // reported, not the first in the file.
    for (const auto& [k, node] : *table_) {
        if (std::find(read_.begin(), read_.end(), k.str()) == read_.end()) {
            throw DataError(file_, static_cast<long>(node.source().begin.line), "unknown key " + quoted(k.str()));
        }
    }
}

}  // namespace rh
