#pragma once

#include "ui/forms/base_grid_lectura.h"

namespace cardo {

class DmRecursos;

// The tools history of the active employee ("Historial de Herramienta"): the tools and work items
// delivered to the employee that the header shows, held or returned. Add and modify open the
// edit dialog of a row through the data module; delete asks, deletes and saves. The screen follows
// the active employee: every reconnect fetches the history again when the employee changed.
class HisTools final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10138;
    static constexpr int kDerecho = 287;

    explicit HisTools(DmRecursos &dm, QWidget *parent = nullptr);
    // The name under which the shell registers the screen.
    static QString clase() { return QStringLiteral("HisTools"); }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;
    void showEvent(QShowEvent *event) override;

private:
    void ordenaColumnas();

    DmRecursos &m_dm;
    bool m_sumatoria = false;
};

} // namespace cardo
