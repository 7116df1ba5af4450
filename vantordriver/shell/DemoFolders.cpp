/*
 * In demo mode the settings go to a "demo" subfolder, and the profile stores go there too unless
 * the caller chose a data folder.
 */
#include "vantordriver/shell/DemoFolders.h"

#include "platform/core/SettingsStore.h"
#include "vantordriver/store/DataFolder.h"

void KeepDemoApart(bool dataFolderChosen)
{
    Platform::SettingsKey::UseSubfolder("demo");
    if (!dataFolderChosen)
        SetDataFolder(DataFolder() + "demo/");
}
