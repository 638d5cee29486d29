#pragma once

namespace cardo {

// The hourglass cursor while the object lives: the program's one way to show that a longer step
// is running. It goes however the scope is left, so an exception never leaves the hourglass
// behind: as soon as the program is back in its event loop, unless another wait begins before
// then and keeps it (one command made of several waits shows one hourglass, set once: setting a
// cursor changes it on every window of the program, one request to the window system each).
// Under another cursor set by the program it goes at once, giving that one back. Within a step
// that shows the hourglass already, it leaves the cursor alone.
class CursorEspera final
{
public:
    // Ahora: what waits to be painted is painted at once, the hourglass with it, before a step
    // that keeps the event loop busy; the rest of what the loop has pending (input, timers, the
    // window system's notices) waits for the loop.
    enum class Dibujo { AlVolver, Ahora };

    explicit CursorEspera(Dibujo dibujo = Dibujo::AlVolver);
    ~CursorEspera();
    CursorEspera(const CursorEspera &) = delete;
    CursorEspera &operator=(const CursorEspera &) = delete;

private:
    bool m_puesto; // whether this one set the hourglass (or kept the one of a wait just ended)
    bool m_solo;   // whether no other cursor of the program's was under it
};

// The wait for the data modules, which show it through a callback around their slow operations:
// on (true) and off (false) in pairs, each pair a CursorEspera, nested as the calls are. An off
// without its on does nothing.
void cursorEsperaModulos(bool on);

} // namespace cardo
