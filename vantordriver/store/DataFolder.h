#pragma once

#include <string>

// Where the configurator keeps its per-model stores. Every folder ends with '/'.

// "<Documents>/Vantor Files/", or the folder a program set with SetDataFolder.
std::string DataFolder();
// Replaces the data folder for the rest of the process (a command-line option of the
// programs); an empty folder goes back to the one under Documents.
void SetDataFolder(const std::string& folder);
// Creates the "db" folder inside DataFolder() and its parents; done once at start-up.
bool CreateStoreFolder();
// The store file of one model: "<data folder>db/<word>_datav2.db".
std::string StoreFilePath(const std::string& dataFolder, const std::string& word);
