#pragma once

#include <QHash>
#include <QList>
#include <QString>

#include <functional>

namespace cardo {

class DmProcesos;

// The wizard of each process number, as the process actions open it. Every number of the
// wizard map has a slot; the subsystem that builds a wizard fills its slot with the function
// that shows it modally. A number whose wizard is not built yet tells the user so instead of
// doing nothing.
class ArrancadoresAsistentes final
{
public:
    using MuestraAsistente = std::function<void()>;
    enum class Resultado { SinAsistente, NoDisponible, Mostrado };

    explicit ArrancadoresAsistentes(DmProcesos &dm);

    // Fills the slot of a process number of the wizard map; a number without a wizard raises.
    void registra(int proceso, MuestraAsistente muestra);
    bool disponible(int proceso) const { return m_asistentes.contains(proceso); }
    // The process numbers whose slot holds a wizard, in order.
    QList<int> registrados() const;
    // Receives the notice of a wizard that is not available yet (the message box).
    void setAvisa(std::function<void(const QString &mensaje)> avisa) { m_avisa = std::move(avisa); }

    // Empties the process module's working list, then shows the wizard of the number: nothing
    // for a number without a wizard, the notice for an empty slot.
    Resultado muestraWizardProceso(int proceso);

    // "El asistente del proceso '<title>' aún no está disponible en esta versión."
    static QString mensajeNoDisponible(int proceso);

private:
    DmProcesos &m_dm;
    QHash<int, MuestraAsistente> m_asistentes;
    std::function<void(const QString &)> m_avisa;
};

} // namespace cardo
