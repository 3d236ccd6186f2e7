#include "bench/support/BoxWatch.h"

#include "bench/support/ReceiveBox.h"

CBoxWatch::CBoxWatch(QWidget* pBox) {
    m_paints.Watch(BoxViewport(pBox));
    m_paints.SetOnPaint([this, pBox] {
        m_lastPaint = BenchClock::now();
        m_nPainted = BoxCharacters(pBox);
    });
}
