#pragma once

#include "ui/forms/base_grid_lectura.h"

namespace cardo {

class DmNomina;

// "Pólizas": the accounting journals generated for the active period. Adding generates one
// through the journal process; a journal is deleted whole; its header is never edited.
class NomPolizas final : public BaseGridLectura
{
    Q_OBJECT
public:
    explicit NomPolizas(DmNomina &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("NomPolizas"); }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    bool puedeModificar(QString &mensaje) const override;
    void showEvent(QShowEvent *event) override;

private:
    DmNomina &m_dm;
};

} // namespace cardo
