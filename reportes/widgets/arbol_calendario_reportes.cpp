/*
 * Turns the flat rows of the sendings' subscriptions into a tree in one forward pass, remembering
 * only the folio and role of the previous row and the folders last opened. llena starts a new top
 * node when the folio changes and a new role node when the role changes, and hangs the users on
 * the node open at that moment. It therefore relies on rows already sorted by folio and, within
 * it, by role. expande only opens or closes what llena built.
 */
#include "reportes/widgets/arbol_calendario_reportes.h"

#include "foundation/client_data_set.h"
#include "foundation/field.h"
#include "foundation/listas_fijas.h"
#include "ui/core/cursor_espera.h"

#include <QTreeWidget>

namespace cardo {

namespace {

// A null parent makes the node a top-level one, which is how the sendings are added.
QTreeWidgetItem *acNodo(QTreeWidget &arbol, QTreeWidgetItem *padre, const QString &texto, int imagen,
                        int orden)
{
    auto *nodo = padre != nullptr ? new QTreeWidgetItem(padre) : new QTreeWidgetItem(&arbol);
    nodo->setText(0, texto);
    nodo->setData(0, ArbolCalendarioReportes::kRolImagen, imagen);
    nodo->setData(0, ArbolCalendarioReportes::kRolOrden, orden);
    return nodo;
}

// A missing column or a null gives an empty text, and toInt() of that is 0, so a folio or user
// read as 0 counts as absent in llena.
QString acTexto(const ClientDataSet &ds, const char *campo)
{
    const Field *f = ds.findField(QString::fromLatin1(campo));
    return f == nullptr || f->isNull() ? QString() : f->asString();
}

} // namespace

void ArbolCalendarioReportes::llena(QTreeWidget &arbol, ClientDataSet &ds,
                                    const std::function<int(int folio)> &cuentaMiembros)
{
    // Painting stays off while the nodes are added, so both ways out of the method have to turn it
    // on again.
    arbol.setUpdatesEnabled(false);
    arbol.clear();
    if (!ds.isActive() || ds.isEmpty()) {
        arbol.setUpdatesEnabled(true);
        return;
    }
    int folioAnterior = 0;
    QString rolAnterior;
    bool primera = true;
    QTreeWidgetItem *usuarios = nullptr;
    QTreeWidgetItem *roles = nullptr;
    QTreeWidgetItem *ultimoRol = nullptr;
    for (; !ds.eof(); ds.next()) {
        const int folio = acTexto(ds, "CA_FOLIO").toInt();
        const int orden = acTexto(ds, "ORDEN").toInt();
        const QString rol = acTexto(ds, "RO_CODIGO").trimmed();
        const int usuario = acTexto(ds, "US_CODIGO").toInt();
        QString etiqueta = acTexto(ds, "US_CODIGO") + QStringLiteral(" = ") + acTexto(ds, "US_NOMBRE");
        const QString correo = acTexto(ds, "US_EMAIL").trimmed();
        if (!correo.isEmpty()) {
            etiqueta += QStringLiteral(" - Email: ") + correo;
        }
        bool primeraDelEnvio = false;
        // A row whose folio is below 1 opens no sending of its own.
        if (folio >= 1 && (primera || folio != folioAnterior)) {
            const Field *frec = ds.findField(QStringLiteral("CA_FREC"));
            const QString frecuencia =
                frec == nullptr ? QString()
                                : obtieneElemento(ListasFijas::lfEmailFrecuencia, frec->asInteger());
            QTreeWidgetItem *envio = acNodo(
                arbol, nullptr, acTexto(ds, "CA_NOMBRE") + QStringLiteral(" - ") + frecuencia, 2, orden);
            // A sending without members has no folders, and nothing of it goes to another's.
            usuarios = nullptr;
            roles = nullptr;
            ultimoRol = nullptr;
            if (cuentaMiembros && cuentaMiembros(folio) > 0) {
                usuarios = acNodo(arbol, envio, QStringLiteral("Usuarios"), 0, 0);
                roles = acNodo(arbol, envio, QStringLiteral("Roles"), 1, 0);
            }
            primeraDelEnvio = true;
            // Forgetting the role makes the next sending open its own node for it: if folio 3 ends
            // in role A and folio 4 begins in role A, each gets its node.
            rolAnterior.clear();
        }
        if (!rol.isEmpty() && rol != rolAnterior) {
            if (roles != nullptr) {
                ultimoRol = acNodo(arbol, roles, acTexto(ds, "RO_NOMBRE"), 1, orden);
                // A role row with user 0 still shows the role, with no user below it.
                if (usuario > 0) {
                    acNodo(arbol, ultimoRol, etiqueta, primeraDelEnvio ? 1 : 0, orden);
                }
            }
        } else if (!rol.isEmpty()) {
            if (ultimoRol != nullptr && usuario > 0) {
                acNodo(arbol, ultimoRol, etiqueta, primeraDelEnvio ? 1 : 0, orden);
            }
        } else if (usuarios != nullptr && usuario > 0) {
            acNodo(arbol, usuarios, etiqueta, 0, orden);
        }
        folioAnterior = folio;
        rolAnterior = rol;
        primera = false;
    }
    arbol.setUpdatesEnabled(true);
}

void ArbolCalendarioReportes::expande(QTreeWidget &arbol, bool compacta)
{
    const CursorEspera espera;
    if (compacta) {
        arbol.collapseAll();
    } else {
        arbol.expandAll();
    }
}

} // namespace cardo
