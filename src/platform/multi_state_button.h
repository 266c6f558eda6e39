#pragma once

#include <QPushButton>
#include <QStringList>

// A button that steps through a number of states; each click moves to the
// next state (after the last comes the first) before clicked() reaches the
// window, so a handler reads the new state(). Each state may have a caption.
class MultiStateButton : public QPushButton {
    Q_OBJECT
public:
    explicit MultiStateButton(QWidget* parent = nullptr);

    void setStateCount(int count); // at least 1; default 2
    int stateCount() const { return m_stateCount; }
    void setState(int state); // kept within 0..stateCount()-1
    int state() const { return m_state; }
    // Captions per state; a state without one keeps the button's text.
    void setStateCaptions(const QStringList& captions);

signals:
    void stateChanged(int state);

private:
    void ShowState();

    int m_stateCount = 2;
    int m_state = 0;
    QStringList m_captions;
};
