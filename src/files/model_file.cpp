/*
 * Reads or writes a model file by mode, asking the toolkit's file selector for a name when the
 * given one is blank and reporting the outcome through status. NOFSET finds the body holding a
 * vertex and counts the layer bodies before it, four closing vertices each, to turn file vertex
 * numbers into model ones.
 */
#include "files/model_file.h"

#include "files/toolkit_services.h"
#include "model/body_nesting.h"

namespace files {

namespace {
constexpr std::string_view kFilter = "Kervo/Pelk-GM ASCII Data File|*.MDL|";
constexpr std::string_view kTitle = "Kervo/Pelk-GM ASCII Model File";

bool blank(const std::string& s) {
    return s.find_first_not_of(' ') == std::string::npos;
}
}  // namespace

int NOFSET(const model::PolygonModel& model, int vertex) {
    int position = 0, body = 0;
    model::FINDIB(vertex, position, body, model);
    int layers = 0;
    // Only bodies before the vertex's own count: with layers at bodies 1 and 3 and the vertex in
    // body 4, the offset is 8.
    for (int b = 1; b < body; ++b)
        if (model.LAYER.has(b) && model.LAYER(b)) ++layers;
    return 4 * layers;
}

void MODAIO(const model::ProfileLine& profile, model::PolygonModel& model, char mode,
            std::string& fileName, int& status) {
    // Stays -1 when the selection is cancelled or the mode is neither 'R' nor 'W'.
    status = -1;
    const bool chosenNow = blank(fileName);
    if (chosenNow) {
        FileSelection request{std::string(kFilter),
                              mode == 'R' ? kSelectOpenFlags : kSelectSaveFlags, "",
                              std::string(kTitle)};
        auto chosen = toolkitServices().selectFile(request);
        // A cancelled or blank choice returns before fileName is touched.
        if (!chosen || blank(*chosen)) return;
        fileName = *chosen;
    }
    // A chosen name whole (a blank it ends in is its own), a given one as
    // far as its last non-blank.
    const std::string name =
        chosenNow ? fileName : fileName.substr(0, fileName.find_last_not_of(' ') + 1);
    if (mode == 'R')
        status = readModelFile(name, model) ? 0 : 1;
    else if (mode == 'W')
        status = writeModelFile(name, profile, model) ? 0 : 1;
}

}  // namespace files
