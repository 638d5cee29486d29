#include "shell/formas_sistema.h"

#include "foundation/date_format.h"
#include "foundation/widgets/vela_dialogo.h"
#include "foundation/enumeraciones.h"
#include "foundation/field.h"
#include "session/dm_cliente.h"
#include "shell/data_modules.h"
#include "sistema/dm_sistema.h"
#include "sistema/widgets/asistentes_bases_datos.h"
#include "sistema/widgets/wiz_sist_importar_tablas.h"
#include "reportes/motor/exportacion.h"
#include "reportes/widgets/dialogos_archivo.h"
#include "reportes/widgets/preview.h"
#include "shell/busqueda_arbol.h"
#include "shell/cardo_shell.h"
#include "sistema/widgets/catalogos_impresoras_niveles.h"
#include "sistema/rep_derechos.h"
#include "sistema/widgets/sist_edit_accesos.h"
#include "sistema/widgets/sist_edit_grupos.h"
#include "ui/core/cursor_espera.h"

#include <QDate>
#include <QHash>
#include <QPointer>

#include <memory>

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

// The rights printout of the editor's tree: previewed at 100 %, or exported to the file and format
// that the user chooses.
RepDerechos formasSistemaRepDerechos(const QString &empresa, const QString &grupo)
{
    RepDerechos rep;
    rep.setTodos(true);
    rep.setEmpresa(empresa);
    rep.setGrupo(grupo);
    return rep;
}

QString formasSistemaFechaImpresion()
{
    return formatDateTime(QStringLiteral("dd/mmm/yyyy"), DateTime::fromQDate(QDate::currentDate()));
}

void formasSistemaPreviewDerechos(ClientDataSet &datos, const QString &empresa, const QString &grupo)
{
    auto reporte = std::make_shared<ReportePreparado>(
        formasSistemaRepDerechos(empresa, grupo).prepara(datos, formasSistemaFechaImpresion()));
    if (reporte->cuantasPaginas() == 0) {
        return;
    }
    auto *preview = new Preview(std::move(reporte), QString::fromUtf8(RepDerechos::kCaption));
    // The editor that asks for it is modal: the preview is too, so that it takes the input.
    preview->setWindowModality(Qt::ApplicationModal);
    preview->zoom100();
    preview->showMaximized();
}

void formasSistemaExportaDerechos(ClientDataSet &datos, const QString &empresa, const QString &grupo)
{
    QString archivo = QString::fromLatin1(RepDerechos::kNombreArchivo);
    int indice = 1;
    if (!escogeArchivoGuardaFiltro(archivo, QString::fromUtf8(RepDerechos::kFiltro), indice)) {
        return;
    }
    const ReportePreparado reporte =
        formasSistemaRepDerechos(empresa, grupo).prepara(datos, formasSistemaFechaImpresion());
    DmExportEngine engine;
    engine.exporta(reporte, RepDerechos::formatoDeFiltro(indice), RepDerechos::conExtension(archivo, indice));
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
        servicios.preview = &formasSistemaPreviewDerechos;
        servicios.exporta = &formasSistemaExportaDerechos;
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

// The printers' and the confidentiality levels' dialogs, and their screens.
constexpr const char *kEdicionesImpresorasNiveles[] = {"EditImpresoras", "EditNivel0"};

void formasSistemaRegistraImpresorasNiveles(DataModules &dm)
{
    for (const char *clase : kEdicionesImpresorasNiveles) {
        registraEdicionSistema(QString::fromLatin1(clase), [&dm, clase] {
            abreEdicionImpresorasNiveles(dm.dmSistema(), QString::fromLatin1(clase));
        });
    }
    CardoShell::registraForma(QStringLiteral("Impresoras"), [&dm](QWidget *owner) -> BaseConsulta * {
        return new PantallaTabla(configPantallaImpresoras(dm.dmSistema()), owner);
    });
    CardoShell::registraForma(QStringLiteral("Nivel0"), [&dm](QWidget *owner) -> BaseConsulta * {
        return new PantallaTabla(configPantallaNivel0(dm.dmSistema()), owner);
    });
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
    formasSistemaRegistraImpresorasNiveles(dm);
    dm.dmSistema().setAbreEdicion([](const QString &clase) {
        const auto abre = formasSistemaEdiciones().constFind(clase);
        if (abre == formasSistemaEdiciones().cend() || !*abre) {
            dialogoInformacion(QStringLiteral("CARDO"), QStringLiteral("Esta opción no ha sido implementada"),
                               0);
            return;
        }
        (*abre)();
    });
    DmCliente &cliente = dm.cliente();
    ContextoPresupuestos presupuestos;
    presupuestos.yearDefault = [&cliente] { return cliente.yearDefault(); };
    presupuestos.hayNominaMensual = [&cliente] {
        VelaLookupDataSet &tipos = cliente.cdsTPeriodos();
        tipos.conectar();
        const int actual = tipos.recNo();
        bool hay = false;
        for (tipos.first(); !tipos.eof() && !hay; tipos.next()) {
            hay = tipos.field(QStringLiteral("TP_CLAS")).asInteger() == int(ClasifiPeriodo::tpMensual) &&
                  !tipos.field(QStringLiteral("TP_DESCRIP")).asString().trimmed().isEmpty();
        }
        if (actual > 0) {
            tipos.setRecNo(actual);
        }
        return hay;
    };
    registraAsistentesBasesDatos(dm.asistentes(), dm.dmSistema(), std::move(presupuestos));
    ContextoImportarTablas importar;
    importar.procesos = &dm.procesos();
    importar.arrancadores = &dm.arrancadores();
    registraAsistentesImportarTablas(dm.asistentes(), dm.dmSistema(), std::move(importar));
}

void liberaFormasSistema(DataModules &dm)
{
    dm.dmSistema().setAvisaCambio({});
    dm.dmSistema().setAbreEdicion({});
    formasSistemaEdiciones().remove(QStringLiteral("SistEditGrupos"));
    for (const char *clase : kEdicionesImpresorasNiveles) {
        formasSistemaEdiciones().remove(QString::fromLatin1(clase));
    }
    liberaEdicionImpresorasNiveles();
    delete formasSistemaGrupos().data();
    delete formasSistemaAccesos().data();
}

} // namespace cardo
