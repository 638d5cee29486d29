#pragma once

namespace cardo {

// The hourglass cursor while the object lives: the program's one way to show that a longer step
// is running. It is restored however the scope is left, so an exception never leaves the
// hourglass behind. Within a step that shows the hourglass already, it leaves the cursor alone
// (setting a cursor again changes it on every window of the program).
class CursorEspera final
{
public:
    // Ahora: the pending events are processed at once, so that the hourglass is drawn before a
    // step that keeps the event loop busy.
    enum class Dibujo { AlVolver, Ahora };

    explicit CursorEspera(Dibujo dibujo = Dibujo::AlVolver);
    ~CursorEspera();
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;

private:
    bool m_puesto; // whether this one set the hourglass
};

} // namespace cardo
