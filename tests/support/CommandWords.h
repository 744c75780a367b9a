#pragma once
// What the database commands' functions throw, said in a test's failure: their stops are no
// std::exception, and a test they ended said only "Unknown C++ exception".
#include <exception>
#include <stdexcept>
#include <string>
#include <utility>

namespace ombrit::test {

// The words of the exception E: a command's stop as the command says it, a failed load's with
// what failed, a standard exception's what(), else its type's name.
std::string commandWords(std::exception_ptr E);

// F's result; an exception of the commands that ends it is thrown on as a std::runtime_error in
// its words, which the test's failure then shows.
template <class F>
auto saying(F&& Call) -> decltype(std::forward<F>(Call)())
{
    try {
        return std::forward<F>(Call)();
    } catch (const std::exception&) {
        throw;
    } catch (...) {
        throw std::runtime_error(commandWords(std::current_exception()));
    }
}

}  // namespace ombrit::test
