/*
 * Clicks and changes of the count both pass through setState(), which keeps the number in range,
 * refreshes the caption and signals only a real change.
 */
#include "platform/multi_state_button.h"

MultiStateButton::MultiStateButton(QWidget* parent) : QPushButton(parent) {
    // Connected before any window's handler, so handlers see the new state.
    connect(this, &QAbstractButton::clicked, this,
            [this] { setState((m_state + 1) % m_stateCount); });
}

void MultiStateButton::setStateCount(int count) {
    m_stateCount = qMax(1, count);
    // Applying the state again pulls it into a smaller range: state 3 becomes 1 when the count
    // drops to 2.
    setState(m_state);
}

void MultiStateButton::setState(int state) {
    state = qBound(0, state, m_stateCount - 1);
    const bool changed = state != m_state;
    m_state = state;
    ShowState();
    if (changed)
        emit stateChanged(m_state);
}

void MultiStateButton::setStateCaptions(const QStringList& captions) {
    m_captions = captions;
    ShowState();
}

void MultiStateButton::ShowState() {
    if (m_state < m_captions.size())
        setText(m_captions[m_state]);
}
