/*
 * Turns a caught exception into text by throwing it again and letting the order of the catch
 * clauses choose the wording: the commands' own stops first, then what(), then the type's name.
 */
#include "tests/support/CommandWords.h"

#include <cstdlib>
#include <cxxabi.h>
#include <typeinfo>

#include "dbtool/qoDbLoad.h"
#include "dbtool/qoDbStop.h"

namespace ombrit::test {

std::string commandWords(std::exception_ptr E)
{
    try {
        std::rethrow_exception(E);
    } catch (const TqoDbStop& Stop) {
        return "the command stopped (exit code " + std::to_string(Stop.ExitCode) + ", server error " +
               std::to_string(Stop.ServerError) + "): " + Stop.Words.toStdString();
    } catch (const TqoLoadServerFailure& Failure) {
        return "the load stopped at a failure of the server's: " + Failure.What.toStdString() + " (" +
               Failure.Words.toStdString() + ")";
    } catch (const TqoLoadGone&) {
        return "the server went away during the load";
    } catch (const std::exception& Other) {
        return Other.what();
    } catch (...) {
        const std::type_info* type = abi::__cxa_current_exception_type();
        if (!type) return "an exception of an unknown type";
        int status = 0;
        // On success the name is a malloc'd buffer, released below with free once its text is
        // copied into words; with a nonzero status the mangled name serves instead.
        char* name = abi::__cxa_demangle(type->name(), nullptr, nullptr, &status);
        const std::string words = std::string("an exception of the type ") + (status == 0 && name ? name : type->name());
        std::free(name);
        return words;
    }
}

}  // namespace ombrit::test
