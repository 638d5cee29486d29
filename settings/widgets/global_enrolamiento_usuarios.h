#pragma once

#include "settings/widgets/base_global.h"

#include <QList>
#include <QPair>

#include <functional>

class QLineEdit;
class QListWidget;

namespace cardo {

// How user accounts are created when employees are hired or rehired: whether to create them, the
// formulas of the user name, password, mail and directory user, the default group and roles.
// The default roles are kept as a comma-separated list of codes split over two text settings.
class GlobalEnrolamientoUsuarios final : public BaseGlobal
{
    Q_OBJECT
public:
    static constexpr int kLargoGlobal = 255;
    // The roles of the system: code and name, in the catalogue's order.
    using Roles = std::function<QList<QPair<QString, QString>>()>;
    using ConstruyeFormula = std::function<QString(const QString &formula, int posicion)>;

    GlobalEnrolamientoUsuarios(DmBaseGlobal &global, TieneDerecho tieneDerecho, Roles roles,
                               QWidget *parent = nullptr);

    void setConstruyeFormula(ConstruyeFormula construye) { m_construyeFormula = std::move(construye); }
    // The checked roles' codes, each followed by ",".
    QString textoRoles() const;

protected:
    void cargar() override;
    void descargar() override;

private:
    Roles m_roles;
    ConstruyeFormula m_construyeFormula;
    QListWidget *m_lista;
    QLineEdit *m_roles1;
    QLineEdit *m_roles2;
};

} // namespace cardo
