#include "shell/formas_sistema.h"

#include "foundation/widgets/vela_dialogo.h"
#include "session/dm_cliente.h"
#include "shell/busqueda_arbol.h"
#include "shell/data_modules.h"
#include "sistema/dm_sistema.h"
#include "sistema/widgets/sist_edit_accesos.h"
#include "sistema/widgets/sist_edit_grupos.h"
#include "ui/core/cursor_espera.h"

#include <QHash>
#include <QPointer>

namespace cardo {

namespace {

QHash<QString, std::function<void()>> &formasSistemaEdiciones()
{
    static QHash<QString, std::function<void()>> ediciones;
    return ediciones;
}

// The groups' dialog and the rights editor: each created on its first use and kept.
QPointer<SistEditGrupos> &formasSistemaGrupos()
{
    static QPointer<SistEditGrupos> forma;
    return forma;
}

QPointer<SistEditAccesos> &formasSistemaAccesos()
{
    static QPointer<SistEditAccesos> forma;
    return forma;
}

void formasSistemaAbreAccesos(DataModules &dm)
{
    QPointer<SistEditAccesos> &forma = formasSistemaAccesos();
    if (forma.isNull()) {
        const CursorEspera espera;
        ServiciosEditAccesos servicios;
        servicios.usaPlazas = [&dm] { return dm.cliente().usaPlazas(); };
        servicios.buscaEnArbol = [](QTreeWidget *arbol, const QString &caption) {
            muestraBusquedaArbol(arbol, caption);
        };
        forma = new SistEditAccesos(dm.dmSistema(), std::move(servicios));
        registraFormaDeAplicacion(forma.data());
    }
    ejecutaModal(*forma);
}

void formasSistemaAbreGrupos(DataModules &dm)
{
    QPointer<SistEditGrupos> &forma = formasSistemaGrupos();
    if (forma.isNull()) {
        ServiciosEditGrupos servicios;
        servicios.grupoActivo = [&dm] { return dm.cliente().getGrupoActivo(); };
        servicios.compania = [&dm] { return dm.cliente().compania(); };
        servicios.tieneDerecho = [&dm](int indice, int bit) {
            return dm.cliente().derechos().tieneDerecho(indice, bit);
        };
        servicios.abreEditorAccesos = [&dm] { formasSistemaAbreAccesos(dm); };
        forma = new SistEditGrupos(dm.dmSistema(), std::move(servicios));
        registraFormaDeAplicacion(forma.data());
    }
    ejecutaModal(*forma);
}

} // namespace

void registraEdicionSistema(const QString &clase, std::function<void()> abre)
{
    formasSistemaEdiciones().insert(clase, std::move(abre));
}

void registraFormasSistema(DataModules &dm, std::function<void(const std::vector<int> &)> avisaCambio)
{
    dm.dmSistema().setAvisaCambio(std::move(avisaCambio));
    registraEdicionSistema(QStringLiteral("SistEditGrupos"), [&dm] { formasSistemaAbreGrupos(dm); });
    dm.dmSistema().setAbreEdicion([](const QString &clase) {
        const auto abre = formasSistemaEdiciones().constFind(clase);
        if (abre == formasSistemaEdiciones().cend() || !*abre) {
            dialogoInformacion(QStringLiteral("CARDO"), QStringLiteral("Esta opción no ha sido implementada"),
                               0);
            return;
        }
        (*abre)();
    });
}

void liberaFormasSistema(DataModules &dm)
{
    dm.dmSistema().setAvisaCambio({});
    dm.dmSistema().setAbreEdicion({});
    formasSistemaEdiciones().remove(QStringLiteral("SistEditGrupos"));
    delete formasSistemaGrupos().data();
    delete formasSistemaAccesos().data();
}

} // namespace cardo
