// TZRMemo: the library's multi-line text box: the value edits' look and binding key on the
// framework memo, and a limit on the number of lines. Enter is refused once the text has MaxLine
// lines; lines beyond the limit (pasted ones, say) stay while editing and are cut off when the
// user leaves. A line is a run of characters ended by CR LF or by the end of the text; rows made
// by word wrap are not lines. MaxLine is held at 1 or more.
#pragma once

#include "framework/widgets/memo.h"

namespace korvane {

class TZRMemo : public TWideCustomMemo {
    PUBLISHED_CLASS(TZRMemo)
public:
    explicit TZRMemo(TComponent* owner);
    ~TZRMemo() override;

    const AnsiString& DBIndex() const { return FBindKey; }
    // Keys longer than 32 characters are refused with a message box; the old key stays.
    void SetDBIndex(const AnsiString& value);
    // The most lines the text may have (at least 1): Enter is refused at the limit, and lines beyond it are cut when the memo loses the focus.
    int MaxLine() const { return FMaxLines; }
    void SetMaxLine(int value);
    void SetEnabled(bool value) override;

    // 0 for an empty text, otherwise 1 + the number of CR LF pairs.
    static int CountLines(const WideString& text);
    // Line n (from 1) without its break; empty below 1 or past the last line.
    static WideString GetLine(const WideString& text, int n);
    // The first n characters.
    static WideString ZRcut(const WideString& text, int n);

    void KeyPress(char16_t& key) override;
    void DoEnter() override;
    void DoExit() override;

protected:
    void Change() override;
    void CreateParams(TCreateParams& params) override;

private:
    void FollowEnabled();

    AnsiString FBindKey;
    int FMaxLines = 2;
};

namespace Zrmemo {
void Register();
}

}  // namespace korvane
