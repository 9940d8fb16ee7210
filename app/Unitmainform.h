// The driver update utility's window.
#pragma once

#include "components/labels/Zractionlist.h"
#include "components/labels/Zrlabelinfo.h"
#include "framework/controls/actions.h"
#include "framework/controls/extctrls.h"
#include "framework/controls/forms.h"
#include "framework/controls/stdctrls.h"

class TMainForm : public TForm {
    PUBLISHED_CLASS(TMainForm)
public:
    explicit TMainForm(TComponent* owner);
    ~TMainForm() override;

    // Published members, in declaration order; set from the form description.
    TImage* Image1 = nullptr;
    TStaticText* Step2 = nullptr;
    TStaticText* Step1 = nullptr;
    TStaticText* Step3 = nullptr;
    TStaticText* Step4 = nullptr;
    TButton* Button1 = nullptr;
    TZRLabelInfo* ZRLabelInfo1 = nullptr;
    TStaticText* Title = nullptr;
    TZRActionList* ZRActionList1 = nullptr;
    TAction* ActionDir = nullptr;
    TProgressBar* ProgressBar = nullptr;
    TAction* ActionClean = nullptr;

    void Button1Click(TObject* Sender);
    void ActionDirExecute(TObject* Sender);
    void ActionCleanExecute(TObject* Sender);
};

// The single main window.
extern TMainForm* MainForm;

// Status words, set once by the constructor in the user's language.
extern WideString StatusInit;
extern WideString StatusCleanup;
extern WideString StatusInstall;
extern WideString StatusError;

// The window's description as compiled into the program.
std::string_view MainFormDescription();
