#pragma once

#include "recursos/widgets/base_empleado.h"
#include "recursos/widgets/paginas_derecho.h"

#include <vector>

class QPushButton;
class QTabWidget;

namespace cardo {

// "Otros Datos del Empleado": Infonavit, Fonacot, first-employment programme, attendance,
// evaluation, accounts, confidentiality, the kiosk PIN, medical data, civil-protection brigade,
// payroll stamping regime and company information, each tab with a right of its own. The
// screen's rights index is the active tab's, so modify and print ask the tab's rights; the PIN
// reset says it was done only when the server did it.
class EmpOtros final : public BaseEmpleado
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 7;
    static constexpr int kAyuda = 10115;
    static constexpr int kDerechoInfonavit = 692;
    static constexpr int kDerechoNIP = 693;
    static constexpr int kBitNIP = 1024;
    static constexpr int kGlobalSinMascaras = 212;

    explicit EmpOtros(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("EmpOtros"); }

    QTabWidget *paginas() const { return m_paginas; }
    QPushButton *borrarNIP() const { return m_borrarNIP; }
    // The tab with that caption (nullptr for none).
    QWidget *pagina(const QString &caption) const;

protected:
    void conectaDatos() override;
    void modificar() override;
    bool puedeModificar(QString &mensaje) const override;
    bool puedeImprimir(QString &mensaje) const override;
    void calculaTextos(const Field *campo) override;
    void showEvent(QShowEvent *event) override;

private:
    void muestraPaginas();
    void paginaCambio();
    void borrarNIPClick();

    QTabWidget *m_paginas;
    PaginasDerecho m_tabs;
    VelaTextBox *m_tipoInfonavit;
    VelaTextBox *m_tipoBrigada;
    VelaTextBox *m_regimen;
    QWidget *m_nivel0;
    QWidget *m_nivel0Lbl;
    QWidget *m_neto;
    QWidget *m_netoLbl;
    QPushButton *m_borrarNIP;
};

} // namespace cardo
