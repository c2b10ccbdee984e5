/*
 * Builds JSON text by appending to one string in the order of the calls. Sep() runs before keys
 * and values and decides on the comma, from a stack with one flag per open object or array.
 * Callers must pair Begin and End calls and write a Key() before each value in an object.
 */
#pragma once
// The one JSON writer of the game: the scenario dump is written with it (one line, keys in
// the order written). Non-finite numbers are written as null.
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "core/BigValue.h"

class JsonWriter {
public:
    JsonWriter& BeginObject() { Sep(); out_ += '{'; first_.push_back(true); return *this; }
    // Dropping this level's flag makes the next Sep() work on the enclosing level, whose flag the
    // matching Begin call already cleared.
    JsonWriter& EndObject() { out_ += '}'; first_.pop_back(); MarkValue(); return *this; }
    JsonWriter& BeginArray() { Sep(); out_ += '['; first_.push_back(true); return *this; }
    JsonWriter& EndArray() { out_ += ']'; first_.pop_back(); MarkValue(); return *this; }
    JsonWriter& Key(const std::string& k) {
        Sep();
        Quote(k);
        out_ += ':';
        afterKey_ = true;
        return *this;
    }
    JsonWriter& String(const std::string& s) { Sep(); Quote(s); MarkValue(); return *this; }
    JsonWriter& Bool(bool b) { Sep(); out_ += b ? "true" : "false"; MarkValue(); return *this; }
    JsonWriter& Null() { Sep(); out_ += "null"; MarkValue(); return *this; }
    JsonWriter& Number(double v) {
        Sep();
        if (!std::isfinite(v)) {
            out_ += "null";
        } else if (v == std::floor(v) && std::fabs(v) < 1e15) {
            // The 1e15 bound keeps the cast within long long; 3.0 is written as 3, not 3.0.
            out_ += std::to_string(static_cast<long long>(v));
        } else {
            char buf[32];
            // Ten significant digits at most: 0.1234567890123 becomes 0.123456789.
            std::snprintf(buf, sizeof buf, "%.10g", v);
            out_ += buf;
        }
        MarkValue();
        return *this;
    }
    /// An amount as {"m": mantissa, "e": exponent, "text": display text}.
    JsonWriter& Money(const BigValue& v) {
        BeginObject();
        Key("m").Number(v.Mantissa());
        Key("e").Number(v.Exponent());
        Key("text").String(v.ToString());
        return EndObject();
    }
    const std::string& str() const { return out_; }

private:
    void Sep() {
        // A value right after its key takes no comma; one that was due went before the key.
        if (afterKey_) { afterKey_ = false; return; }
        if (!first_.empty()) {
            // Two numbers in a new array: the first finds the flag true and clears it, the second
            // adds the comma, giving [1,2].
            if (!first_.back()) out_ += ',';
            first_.back() = false;
        }
    }
    void MarkValue() {}
    void Quote(const std::string& s) {
        out_ += '"';
        // Unsigned, so that UTF-8 bytes from 0x80 up do not turn negative and pass for control
        // characters below 0x20.
        for (unsigned char c : s) {
            switch (c) {
                case '"': out_ += "\\\""; break;
                case '\\': out_ += "\\\\"; break;
                case '\n': out_ += "\\n"; break;
                case '\r': out_ += "\\r"; break;
                case '\t': out_ += "\\t"; break;
                default:
                    if (c < 0x20) {
                        char buf[8];
                        std::snprintf(buf, sizeof buf, "\\u%04x", c);
                        out_ += buf;
                    } else {
                        out_ += static_cast<char>(c);
                    }
            }
        }
        out_ += '"';
    }
    std::string out_;
    std::vector<bool> first_;
    bool afterKey_ = false;
};
