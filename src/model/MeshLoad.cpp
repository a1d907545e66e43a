/*
 * Picks a loader from the lower-cased file extension, and fills in a generic reason when a PLG or
 * MYF load fails without giving one.
 */
#include "model/Mesh.h"

#include "model/ModelImporter.h"
#include "model/ModelLoadReport.h"

bool Mesh::Load(const String& fileName) {
    ModelLoadReport report;
    return Load(fileName, report);
}

bool Mesh::Load(const String& fileName, ModelLoadReport& report) {
    String extension = FileExtension(fileName);
    extension.ToLower();
    bool loaded = false;
    if (extension == ".plg" || extension == ".plx")
        loaded = LoadPLG(fileName, &report);
    else if (extension == ".myf")
        loaded = LoadMYF(fileName, &report);
    else
        return ImportModel(*this, fileName, report);
    if (!loaded && report.error.IsEmpty())
        report.error = "not a readable model file";
    return loaded;
}
