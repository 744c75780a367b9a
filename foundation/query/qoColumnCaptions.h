#pragma once
#include <QString>
#include <functional>

// While a window saves, the server's refusal of a text too long for its column names the
// field as the window shows it ("Isian Nama terlalu panjang ...", not the column's name): the
// window puts its captions in place for the length of its save. Scopes nest (a window saving
// from inside another's save); the innermost answers.
class TqoColumnCaptions {
public:
    using TCaption = std::function<QString(const QString& Column)>;
    explicit TqoColumnCaptions(TCaption Caption);
    ~TqoColumnCaptions();
    TqoColumnCaptions(const TqoColumnCaptions&) = delete;
    TqoColumnCaptions& operator=(const TqoColumnCaptions&) = delete;

    // The caption of Column in the innermost scope; Column itself where none names it.
    static QString Of(const QString& Column);

private:
    TCaption previous_;
};
