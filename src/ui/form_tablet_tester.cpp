// The pressure tester's item in the graph's menu; its marker and proposed curve go onto this window's graph.
#include "form_tablet.h"

#include "pressure_tester.h"
#include "graph_view.h"
#include "ui_draw.h"
#include "window_position.h"

void TTabletForm::PMTestPressureClick()
{
    if (!Tester) {
        Tester = new TPressureTester(Doc, this);
        connect(Tester, &TPressureTester::PressureMarked, this, [this](int32_t value) {
            if (View)
                View->Graph()->SetPressureMarker(value);
        });
        connect(Tester, &TPressureTester::ProposalShown, this, [this](const std::optional<Pen>& pen) {
            if (View)
                View->Graph()->SetProposalPen(pen);
        });
    }
    ShowToolWindow(Tester, this);
}
