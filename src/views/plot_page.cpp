#include "views/plot_page.h"

#include "toolkit/core/window_api.h"
#include "toolkit/graphics/graphics_state.h"
#include "toolkit/graphics/text_state.h"
#include "util/pen_plotter.h"

namespace views {

bool drawingOnScreen() {
    return tk::graphicsState().hardcopyDriver == 0;
}

PageShape outputPageShape() {
    if (drawingOnScreen())
        return {static_cast<float>(tk::WindowInfoQuery(1)),
                static_cast<float>(tk::WindowInfoQuery(2))};
    return {tk::graphicsState().pageAspect, 1.0f};
}

void startPage() {
    util::PLOTXY(drawingOnScreen() ? 1.0f : 0.0f, 0.0f, 1);
}

void useGraphFont() {
    tk::GrTextFont(102, 1, 0.013f, 0.04f);
}

}  // namespace views
