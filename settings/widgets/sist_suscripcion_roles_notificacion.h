#pragma once

#include "ui/core/vela_dlg_modal.h"

#include <QList>
#include <QPair>
#include <QStringList>

#include <functional>

class QLabel;
class QLineEdit;
class QListWidget;
class QListWidgetItem;

namespace cardo {

// The roles that receive the notification of payrolls waiting to be stamped: one check per role,
// a search by text, and all on or off at once. OK is enabled while some role is checked.
class SistSuscripcionRolesNotificacion final : public VelaDlgModal
{
    Q_OBJECT
public:
    struct Fuentes
    {
        // One line per role: the code, " = " and the name.
        std::function<QStringList()> listaRoles;
        // The stored subscriptions: role code and whether it is active ("S").
        std::function<QList<QPair<QString, QString>>()> suscripciones;
        // Writes the lines with their chosen flags.
        std::function<void(const QStringList &lineas, const QList<bool> &activos)> graba;
        // The open company's name, shown in the header.
        QString empresa;
    };

    explicit SistSuscripcionRolesNotificacion(Fuentes fuentes, QWidget *parent = nullptr);

    void carga();
    void busca();
    void prendeTodos();
    void apagaTodos();

protected:
    void showEvent(QShowEvent *event) override;

private:
    void alCambiarMarca();
    void alAceptar();
    bool hayMarcados() const;

    Fuentes m_fuentes;
    QStringList m_lista;
    QString m_ultimoTexto;
    int m_posUltimo = -1;
    QLabel *m_izquierda;
    QLabel *m_derecha;
    QLineEdit *m_busca;
    QListWidget *m_roles;
};

} // namespace cardo
