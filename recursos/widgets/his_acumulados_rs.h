#pragma once

#include "ui/forms/base_grid_lectura.h"

#include <QString>

#include <functional>

class QComboBox;

namespace cardo {

class DmRecursos;

// The accumulated amounts of the active employee per legal entity ("Historial de Acumulados"):
// the combo "Razón social:" chooses one legal entity or the sum of all of them (its first entry),
// and the session's active legal entity follows the choice; choosing the sum clears it. Every
// connection reads the amounts again. Adjustments (add, modify) need a legal entity chosen, and
// only stored adjustments can be deleted.
class HisAcumuladosRS final : public BaseGridLectura
{
    Q_OBJECT
public:
    static constexpr int kDerecho = 26;
    static constexpr int kAyuda = 10143;

    explicit HisAcumuladosRS(DmRecursos &dm, QWidget *parent = nullptr);
    static QString clase() { return QStringLiteral("HisAcumulados_RS"); }

    // The session's active legal entity.
    std::function<QString()> razonSocial;
    std::function<void(const QString &)> setRazonSocial;

    QComboBox *razones() const { return m_razones; }

protected:
    void conectaDatos() override;
    void refrescaDatos() override;
    void agregar() override;
    void borrar() override;
    void modificar() override;

private:
    void llenaRazones();
    void razonCambio();
    QString razonActiva() const;
    QString llaveEscogida() const;
    // The refusal without a legal entity, titled after the operation; false when refused.
    bool conRazon(const char *operacion) const;
    void enlaza();

    DmRecursos &m_dm;
    QComboBox *m_razones;
    bool m_llenando = false;
};

} // namespace cardo
