#pragma once

#include "catalogos/widgets/ediciones_organizacion.h"
#include "ui/forms/base_edicion.h"

class QPushButton;
class QTabWidget;

namespace cardo {

class DmCatalogos;
class MemoTabla;

// The cafeteria rule: its number, message and active flag, the meal types and daily limit it
// applies to with an optional saved condition, and three formulas (what was consumed, the extras
// and the filter), each with the formula builder.
class EditCatReglas final : public BaseEdicion
{
    Q_OBJECT
public:
    explicit EditCatReglas(DmCatalogos &dm, QWidget *parent = nullptr);

    QWidget *control(const QString &campo) const { return m_controles.control(campo); }
    QTabWidget *paginas() const { return m_paginas; }
    // The builder button of a formula field ("CL_TOTAL", "CL_EXTRAS", "CL_FILTRO").
    QPushButton *botonFormula(const QString &campo) const;
    void construyeFormulaDe(const QString &campo);

protected:
    void conectaDatos() override;
    void showEvent(QShowEvent *event) override;
    void doLookup() override;

private:
    DmCatalogos &m_dm;
    ControlesOrganizacion m_controles;
    QTabWidget *m_paginas;
    std::vector<std::pair<QString, QPushButton *>> m_botones;
};

} // namespace cardo
