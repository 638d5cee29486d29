#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <functional>
#include <utility>

class QListWidget;
class QPushButton;

namespace cardo {

// "Cambio de Tabla Principal": the report's new main table, chosen among the tables of a
// classification. OK with a classification without tables is refused with its notice.
class TablaPrincipal final : public VelaDlgModal
{
    Q_OBJECT
public:
    using Lista = QList<std::pair<QString, int>>;

    TablaPrincipal(Lista clasificaciones, std::function<Lista(int clasifi)> tablas,
                   QWidget *parent = nullptr);
    ~TablaPrincipal() override;

    // Positions the lists on the report's classification and table (the first table when the
    // classification does not have it); the classification list only when it may change.
    void inicia(int entidad, int clasifi, bool cambiaClasificacion);
    int entidad() const { return m_entidad; }

    QListWidget *clasificaciones() const { return m_clasificaciones; }
    QListWidget *tablas() const { return m_tablas; }

    void accept() override;

private:
    void llenaTablas(int fila);

    Lista m_listaClasifi;
    std::function<Lista(int clasifi)> m_tablasDe;
    int m_entidad = 0;
    QListWidget *m_clasificaciones;
    QListWidget *m_tablas;
};

// The warning of the items that do not fit the new main table: OK goes on and removes them;
// "Cancelar" and "Más &Info" (which lists them first) keep the report as it is.
class DialogoPrinc final : public VelaDlgModal
{
    Q_OBJECT
public:
    explicit DialogoPrinc(QStringList bitacora, QWidget *parent = nullptr);
    ~DialogoPrinc() override;

    QPushButton *masInfo() const { return m_masInfo; }

private:
    QStringList m_bitacora;
    QPushButton *m_masInfo;
};

// The entry points: true on OK (entidad then holds the chosen table), and the confirmation of the
// incompatible items.
bool escogeTablaPrincipal(int &entidad, int clasifi, bool cambiaClasificacion,
                          const TablaPrincipal::Lista &clasificaciones,
                          const std::function<TablaPrincipal::Lista(int clasifi)> &tablas);
bool confirmaIncompatibles(const QStringList &bitacora);

} // namespace cardo
