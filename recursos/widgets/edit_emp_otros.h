#pragma once

#include "recursos/widgets/edicion_empleado.h"
#include "recursos/widgets/paginas_derecho.h"

#include <QStringList>

#include <vector>

class QTabWidget;

namespace cardo {

class CheckTabla;
class VelaDBKeyCombo;

// "Otros Datos del Empleado": one page per subject, each governed by its right (its tag). Opened
// for one page (the other-data page's active tab) it shows only that page; opened with a general
// index (below 8) every page the user may modify (Infonavit, read-only here, with its view
// right). The save refuses an empty confidentiality level, a brigade without its type, an account
// that another employee holds and a corporate e-mail the server refuses, each on its page with the
// focus on its control.
class EditEmpOtros final : public EdicionEmpleado
{
    Q_OBJECT
public:
    static constexpr int kAyuda = 10115;
    static constexpr int kGlobalSinMascaras = 212;

    explicit EditEmpOtros(DmRecursos &dm, QWidget *parent = nullptr);

    QTabWidget *paginas() const { return m_paginas; }
    QWidget *pagina(const QString &caption) const;
    // The captions of the pages shown now, in their order.
    QStringList paginasVisibles() const;
    void setIndiceApertura(int indice) { m_indiceApertura = indice; }

protected:
    void showEvent(QShowEvent *event) override;
    void conectaDatos() override;
    bool antesDeGrabar() override;
    bool checkDerechos(BitDerecho bit) const override;
    void calculaTextos(const Field *campo) override;

private:
    void muestraPaginas();
    void habilitaBrigada();
    bool rechaza(const QString &mensaje, const char *pagina, const char *campo);

    QTabWidget *m_paginas;
    PaginasDerecho m_tabs;
    int m_indiceApertura = 7;
    CheckTabla *m_brigada;
    VelaDBKeyCombo *m_tipoBrigada;
    std::vector<QWidget *> m_controlesBrigada;
    QWidget *m_nivel0;
};

// Opens the dialog with the rights index of the page it is for (7: every page).
void abreEditEmpOtros(DmRecursos &dm, int indice);

} // namespace cardo
