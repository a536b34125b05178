#pragma once
// A tagged logger: every line is the owner class's short name, ": " and the message.
#include <exception>
#include <string>
#include <string_view>
#include <typeinfo>

namespace Tavorin::Tessaro::Shared::Model {

class Log {
public:
    explicit Log(const std::type_info& owner);
    explicit Log(std::string tag) : tag_(std::move(tag)) {}

    template <typename Owner>
    static Log For() { return Log(typeid(Owner)); }
    // The one logger of a class, made on first use: what a source file's `log()` returns.
    template <typename Owner>
    static const Log& Of() {
        static const Log instance(typeid(Owner));
        return instance;
    }

    void Debug(std::string_view message) const;
    void Warning(std::string_view message) const;
    void Error(std::string_view message) const;
    // The exception itself, at exception level and without the tag.
    void Exception(const std::exception& e) const;

    const std::string& tag() const { return tag_; }

private:
    std::string tag_;
};

}  // namespace Tavorin::Tessaro::Shared::Model
