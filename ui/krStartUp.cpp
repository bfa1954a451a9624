/*
 * Creates the collections, the message hook and the application's windows, and frees those windows
 * again.
 */
#include "krStartUp.h"

#include "CodePages.h"
#include "Dialogs.h"
#include "krAbout.h"
#include "krClubSelect.h"
#include "krMain.h"
#include "krStaffSelect.h"
#include "krStore.h"

#include <QString>

void StartUp() {
    // Removes the windows of an earlier call before the collections they may read are created
    // anew.
    ShutDownWindows();
    CreateCollections();
    SetUpCodePages();
    StoreMessage = [](const std::string& text) {
        Dialogs::Current().ShowMessage(QString::fromStdString(text));
    };
    SetApplicationTitle("Korvane");
    MainForm = new TMainForm;
    AboutForm = new TAboutForm;
    StaffSelect = new TStaffSelect;
    ClubSelect = new TClubSelect;
}

// Setting each pointer to null makes a repeated call harmless, as deleting null does nothing.
void ShutDownWindows() {
    delete ClubSelect;
    ClubSelect = nullptr;
    delete StaffSelect;
    StaffSelect = nullptr;
    delete AboutForm;
    AboutForm = nullptr;
    delete MainForm;
    MainForm = nullptr;
}
