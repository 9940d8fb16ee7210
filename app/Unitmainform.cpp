#include "app/Unitmainform.h"

#include "framework/core/streaming.h"
#include "framework/core/strings.h"
#include "framework/platform/system.h"

extern const unsigned char kMainFormDescription[];
extern const unsigned long kMainFormDescription_size;

TMainForm* MainForm = nullptr;

WideString StatusInit;
WideString StatusCleanup;
WideString StatusInstall;
WideString StatusError;

std::string_view MainFormDescription() {
    return {reinterpret_cast<const char*>(kMainFormDescription), kMainFormDescription_size};
}

namespace {

// French-speaking France's languages: French, Breton, Occitan, Alsatian.
bool IsFrenchUI(LANGID id) { return id == 1036 || id == 1150 || id == 1156 || id == 1154; }

}  // namespace

DEFINE_CLASS(TMainForm, TForm,
    b.Field("Image1", &TMainForm::Image1)
     .Field("Step2", &TMainForm::Step2)
     .Field("Step1", &TMainForm::Step1)
     .Field("Step3", &TMainForm::Step3)
     .Field("Step4", &TMainForm::Step4)
     .Field("Button1", &TMainForm::Button1)
     .Field("ZRLabelInfo1", &TMainForm::ZRLabelInfo1)
     .Field("Title", &TMainForm::Title)
     .Field("ZRActionList1", &TMainForm::ZRActionList1)
     .Field("ActionDir", &TMainForm::ActionDir)
     .Field("ProgressBar", &TMainForm::ProgressBar)
     .Field("ActionClean", &TMainForm::ActionClean)
     .Method("Button1Click", &TMainForm::Button1Click)
     .Method("ActionDirExecute", &TMainForm::ActionDirExecute)
     .Method("ActionCleanExecute", &TMainForm::ActionCleanExecute))

TMainForm::TMainForm(TComponent* owner) : TForm(owner) {
    Zrlabelinfo::Register();
    Zractionlist::Register();
    ReadComponent(*this, MainFormDescription());
    MainForm = this;

    SetCaption(u"Update USB Protection Key Driver (Windows XP / Vista / Seven / 8 / 8.1 / 10)");
    StatusInit = u"Init...";
    StatusCleanup = u"Cleanup...";
    StatusInstall = u"Install driver...";
    StatusError = u"Error";

    if (IsFrenchUI(GetSystemDefaultUILanguage())) {
        StatusInit = u"Initialisation...";
        StatusCleanup = u"Nettoyage...";
        StatusInstall = u"Installation du pilote...";
        StatusError = u"Erreur";
        Title->SetCaption(Utf8ToAnsi("Mise à jour du driver de la clé de protection USB"));
        Step1->SetCaption(Utf8ToAnsi("1 - Débranchez votre clé de protection USB."));
        Step2->SetCaption(Utf8ToAnsi("2 - Redémarrez votre PC. Après le redémarrage du PC, relancez cet utilitaire et "
                                     "passer directement à l'étape 3."));
        Step3->SetCaption(Utf8ToAnsi("3 - Appuyer sur ce bouton pour effectuer la mise à jour :"));
        Step4->SetCaption(Utf8ToAnsi("La mise à jour est terminée. Redémarrer le PC. Après le redémarrage, vous pourrez "
                                     "reconnecter votre clé de protection."));
    }
}

TMainForm::~TMainForm() {
    if (MainForm == this) MainForm = nullptr;
}

void TMainForm::Button1Click(TObject*) {}

void TMainForm::ActionDirExecute(TObject*) {}

void TMainForm::ActionCleanExecute(TObject*) {}
