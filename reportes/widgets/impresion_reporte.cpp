#include "reportes/widgets/impresion_reporte.h"

#include "foundation/client_data_set.h"
#include "foundation/data_set_dialogs.h"
#include "foundation/date_utils.h"
#include "foundation/money.h"
#include "foundation/vela_params.h"
#include "reportes/campo_master.h"
#include "reportes/motor/reporte_listado.h"
#include "reportes/motor/salida_reporte.h"
#include "reportes/widgets/grafica.h"
#include "reportes/widgets/preview.h"
#include "reportes/widgets/reporte_grafica.h"
#include "ui/data/data_set_table_model.h"

#include <QAbstractItemModel>
#include <QApplication>
#include <QBrush>
#include <QColor>
#include <QDesktopServices>
#include <QHeaderView>
#include <QPainter>
#include <QPrinter>
#include <QPrinterInfo>
#include <QTableView>
#include <QUrl>

namespace cardo {

namespace {

QString &archivoPdfImpresion()
{
    static QString archivo;
    return archivo;
}

struct ConfigSalida
{
    std::function<QString()> dirPlantillas;
    std::function<int()> impresoraDefault;
};

ConfigSalida &config()
{
    static ConfigSalida c;
    return c;
}

QString dirPlantillas()
{
    return config().dirPlantillas ? config().dirPlantillas() : QString();
}

} // namespace

void setArchivoPdfImpresion(const QString &archivo)
{
    archivoPdfImpresion() = archivo;
}

void imprimeReporte(const ReportePreparado &reporte, QPrinter &printer)
{
    printer.setDocName(reporte.titulo);
    printer.setPageSize(QPageSize(reporte.tamanoPagina, QPageSize::Point));
    printer.setPageMargins(QMarginsF(0, 0, 0, 0));
    printer.setFullPage(true);
    QPainter painter;
    if (!painter.begin(&printer))
        throw Error(QStringLiteral("No se pudo iniciar la impresión"));
    const int primera = qMax(1, reporte.primeraPagina);
    const int ultima = qMin(reporte.ultimaPagina, reporte.cuantasPaginas());
    bool nueva = false;
    for (int copia = 0; copia < qMax(1, reporte.copias); ++copia) {
        for (int p = primera; p <= ultima; ++p) {
            if (nueva)
                printer.newPage();
            nueva = true;
            const QRectF destino = printer.pageLayout().fullRectPixels(printer.resolution());
            dibujaPagina(painter, reporte.paginas[std::size_t(p - 1)], reporte.tamanoPagina,
                         QRectF(0, 0, destino.width(), destino.height()));
        }
    }
    painter.end();
}

bool imprimeReporte(const ReportePreparado &reporte, int impresora)
{
    if (!archivoPdfImpresion().isEmpty()) {
        QPrinter printer(QPrinter::HighResolution);
        printer.setOutputFormat(QPrinter::PdfFormat);
        printer.setOutputFileName(archivoPdfImpresion());
        imprimeReporte(reporte, printer);
        return true;
    }
    const QList<QPrinterInfo> impresoras = QPrinterInfo::availablePrinters();
    if (impresoras.isEmpty()) {
        dsDialogoError(QStringLiteral("Imprimir"), QStringLiteral("No Hay Impresoras Instaladas"));
        return false;
    }
    const QPrinterInfo info = impresora >= 0 && impresora < impresoras.size()
                                  ? impresoras[impresora]
                                  : QPrinterInfo::defaultPrinter();
    QPrinter printer(info.isNull() ? impresoras.first() : info, QPrinter::HighResolution);
    try {
        imprimeReporte(reporte, printer);
    } catch (const Error &e) {
        dsDialogoError(QStringLiteral("Imprimir"), e.message());
        return false;
    }
    return true;
}

std::vector<std::unique_ptr<CampoListado>> camposDeGrid(const QAbstractItemView &grid)
{
    std::vector<std::unique_ptr<CampoListado>> campos;
    const auto *modelo = qobject_cast<const DataSetTableModel *>(grid.model());
    if (!modelo)
        return campos;
    const auto *tabla = qobject_cast<const QTableView *>(&grid);
    const QHeaderView *encabezado = tabla ? tabla->horizontalHeader() : nullptr;
    for (int visual = 0; visual < modelo->columnCount(); ++visual) {
        const int columna = encabezado ? encabezado->logicalIndex(visual) : visual;
        if (columna < 0 || (tabla && tabla->isColumnHidden(columna)))
            continue;
        const Field *campo = modelo->fieldAt(columna);
        if (!campo || !campo->isVisible())
            continue;
        auto item = std::make_unique<CampoListado>();
        item->posAgente = -1;
        item->formula = campo->fieldName();
        item->titulo = modelo->headerData(columna, Qt::Horizontal, Qt::DisplayRole).toString();
        item->mascara = campo->editMask();
        const int ancho = campo->displayWidth();
        const FieldType tipo = campo->dataType();
        if (tipo == FieldType::SmallInt || tipo == FieldType::Integer || tipo == FieldType::Word ||
            tipo == FieldType::AutoInc) {
            item->tipoCampo = TipoGlobal::tgNumero;
            item->ancho = qMin(ancho, 10);
            if (item->mascara.isEmpty())
                item->mascara = QStringLiteral("#0;-#0");
        } else if (tipo == FieldType::Float || tipo == FieldType::Currency || tipo == FieldType::BCD ||
                   tipo == FieldType::FMTBcd || tipo == FieldType::LargeInt) {
            item->tipoCampo = TipoGlobal::tgFloat;
            item->ancho = qMin(ancho, 15);
            item->operacion = TipoOperacionCampo::ocSuma;
            if (item->mascara.isEmpty())
                item->mascara = QStringLiteral("#,0.00;-#,0.00");
        } else if (tipo == FieldType::Date || tipo == FieldType::Time || tipo == FieldType::DateTime ||
                   tipo == FieldType::TimeStamp) {
            item->tipoCampo = TipoGlobal::tgFecha;
            item->ancho = qMin(ancho, 11);
            if (item->mascara.isEmpty())
                item->mascara = QStringLiteral("dd/mm/yyyy");
        } else if (tipo == FieldType::String || tipo == FieldType::WideString ||
                   tipo == FieldType::FixedChar || tipo == FieldType::FixedWideChar) {
            item->tipoCampo = TipoGlobal::tgTexto;
            item->ancho = qMin(ancho, 50);
        } else {
            item->tipoCampo = TipoGlobal::tgBooleano;
            item->ancho = ancho;
        }
        item->opImp = item->operacion;
        item->tipoImp = item->tipoCampo;
        campos.push_back(std::move(item));
    }
    return campos;
}

QString paramsATexto(const VelaParams &params)
{
    QStringList lineas;
    for (int i = 0; i < params.count(); ++i) {
        const VelaParam &p = params.at(i);
        QString valor;
        switch (p.fieldType) {
        case FieldType::SmallInt:
        case FieldType::Integer:
        case FieldType::Word:
        case FieldType::LargeInt:
        case FieldType::AutoInc:
        case FieldType::Float:
        case FieldType::Currency:
        case FieldType::BCD:
        case FieldType::FMTBcd:
            valor = p.value.toDouble() != 0 ? p.value.toString() : QString();
            break;
        case FieldType::Boolean:
            valor = boolATextoSiNo(p.value.toBool());
            break;
        case FieldType::Date:
        case FieldType::DateTime:
        case FieldType::TimeStamp: {
            const DateTime fecha = p.value.isNull() ? DateTime() : p.value.toDateTime();
            valor = fecha.isEmpty() ? QString() : fechaCorta(fecha);
            break;
        }
        default:
            valor = p.value.isNull() || p.value.isEmpty() ? QString() : p.value.toString();
            break;
        }
        if (!valor.isEmpty())
            lineas << p.name + u'=' + valor;
    }
    return lineas.join(QStringLiteral("\r\n"));
}

namespace {

// The chart that the listing's preview opens: over a copy of the rows and of the items, since the
// preview may outlive the screen that printed.
struct GraficaDeListado final
{
    ClientDataSet datos;
    std::vector<std::unique_ptr<CampoListado>> campos;
};

bool preparaGraficaListado(const std::vector<std::unique_ptr<CampoListado>> &items,
                           const ClientDataSet &dataSet, const QString &nombre,
                           const DatosImpresion &datosImpresion)
{
    const bool alguna =
        std::any_of(items.begin(), items.end(), [](const auto &c) { return esGraficable(*c, false); });
    if (!alguna)
        return false;
    auto copia = std::make_shared<GraficaDeListado>();
    // The chart of a filtered grid draws the rows the grid shows.
    copia->datos.copiaVista(dataSet);
    for (const auto &c : items)
        copia->campos.push_back(std::make_unique<CampoListado>(*c));
    DatosImpresion datos = datosImpresion;
    datos.tipo = TipoFormato::tfImpresora;
    preparaGraficaPreview([copia, nombre, datos](QWidget *padre) {
        Grafica grafica(padre);
        QList<CampoOpciones *> campos;
        for (const auto &c : copia->campos)
            campos << c.get();
        grafica.prepara(nombre, nombre, false, &copia->datos, campos, {});
        auto reporte = std::make_shared<ReporteGrafica>();
        bool imagenes = false;
        reporte->init(nullptr, datos, 0, imagenes, dirPlantillas());
        grafica.setReporte(std::move(reporte));
        grafica.generaGrafica();
    });
    return true;
}

bool salidaListado(const std::vector<std::unique_ptr<CampoListado>> &items, ClientDataSet *dataSet,
                   const QString &titulo, const ServiciosForma::Encabezado &encabezado, TipoFormato formato,
                   bool esPreview, const QString &campoColor = {})
{
    if (!dataSet || dataSet->isEmpty()) {
        dsDialogoError(QStringLiteral("Imprimir"),
                       QStringLiteral("El Grid ") + titulo + QStringLiteral(" está Vacío"));
        return false;
    }
    DatosImpresion datos;
    datos.tipo = formato;
    datos.impresora = config().impresoraDefault ? config().impresoraDefault() : -1;
    datos.copias = 1;
    datos.pagInicial = 1;
    datos.pagFinal = 999;
    const QString nombre = QStringLiteral("Pantalla: ") + titulo;
    ReporteListado listado(datos);
    if (formato == TipoFormato::tfImpresora)
        listado.initGrid(encabezado.texto1, encabezado.texto2, nombre, encabezado.tipo1, encabezado.tipo2,
                         dirPlantillas());
    else
        listado.initExportacion(encabezado.texto1, encabezado.texto2, nombre, encabezado.tipo1,
                                encabezado.tipo2, dirPlantillas());
    QList<CampoOpciones *> campos;
    for (const auto &c : items)
        campos << c.get();
    ReporteListado::Opciones opciones;
    opciones.esPreview = esPreview;
    opciones.campoColor = campoColor;
    const RecordId marca = dataSet->bookmark();
    ReportePreparado reporte;
    try {
        reporte = listado.generaListado(nombre, opciones, *dataSet, campos, {});
    } catch (const Error &e) {
        if (dataSet->bookmarkValid(marca))
            dataSet->gotoBookmark(marca);
        dsDialogoError(QStringLiteral("Imprimir"),
                       QStringLiteral("Error al Generar el Preview\r\n") + e.message());
        return false;
    }
    if (dataSet->bookmarkValid(marca))
        dataSet->gotoBookmark(marca);
    const bool grafica = esPreview && preparaGraficaListado(items, *dataSet, nombre, listado.datos());
    const bool ok = aplicaSalidaReporte(std::move(reporte), listado.datos(), esPreview, nombre, grafica);
    tomaGraficaPreview();
    return ok;
}

bool salidaGrid(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                const ServiciosForma::Encabezado &encabezado, TipoFormato formato, bool esPreview)
{
    return salidaListado(camposDeGrid(grid), dataSet, titulo, encabezado, formato, esPreview);
}

} // namespace

bool imprimirModelo(const QAbstractItemModel &modelo, const QString &titulo,
                    const ServiciosForma::Encabezado &encabezado)
{
    ClientDataSet ds;
    std::vector<std::unique_ptr<CampoListado>> items;
    for (int c = 0; c < modelo.columnCount(); ++c) {
        int ancho = 1;
        for (int r = 0; r < modelo.rowCount(); ++r)
            ancho = qMax(ancho, int(modelo.data(modelo.index(r, c)).toString().size()));
        ds.addFieldDef({QStringLiteral("COLUMNA%1").arg(c), FieldType::String, ancho});
        auto item = std::make_unique<CampoListado>();
        item->formula = QStringLiteral("COLUMNA%1").arg(c);
        item->titulo = modelo.headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        item->tipoCampo = item->tipoImp = TipoGlobal::tgTexto;
        item->ancho = qMin(ancho, 50);
        items.push_back(std::move(item));
    }
    // The rows the screen colours (the log's errors in red) keep their colour on paper.
    const auto colorDe = [&modelo](int r) {
        for (int c = 0; c < modelo.columnCount(); ++c) {
            const QVariant v = modelo.data(modelo.index(r, c), Qt::ForegroundRole);
            if (v.canConvert<QBrush>() && v.value<QBrush>().style() != Qt::NoBrush)
                return v.value<QBrush>().color().name();
            if (v.canConvert<QColor>() && v.value<QColor>().isValid())
                return v.value<QColor>().name();
        }
        return QString();
    };
    bool hayColores = false;
    for (int r = 0; r < modelo.rowCount() && !hayColores; ++r)
        hayColores = !colorDe(r).isEmpty();
    const QString campoColor = QStringLiteral("COLOR_RENGLON");
    if (hayColores)
        ds.addFieldDef({campoColor, FieldType::String, 9});
    ds.createDataSet();
    for (int r = 0; r < modelo.rowCount(); ++r) {
        ds.append();
        for (int c = 0; c < modelo.columnCount(); ++c)
            ds.fieldAt(c).setAsString(modelo.data(modelo.index(r, c)).toString());
        if (hayColores)
            ds.field(campoColor).setAsString(colorDe(r));
        ds.post();
    }
    return salidaListado(items, &ds, titulo, encabezado, TipoFormato::tfImpresora, true,
                         hayColores ? campoColor : QString());
}

bool imprimirGrid(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                  const ServiciosForma::Encabezado &encabezado)
{
    return salidaGrid(grid, dataSet, titulo, encabezado, TipoFormato::tfImpresora, true);
}

bool exportarGrid(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                  const ServiciosForma::Encabezado &encabezado, TipoFormato formato)
{
    return salidaGrid(grid, dataSet, titulo, encabezado, formato, false);
}

bool imprimirGridParams(QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                        const VelaParams &params)
{
    ServiciosForma::Encabezado encabezado;
    encabezado.texto1 = paramsATexto(params);
    return imprimirGrid(grid, dataSet, titulo, encabezado);
}

ReportePreparado paginaDeForma(QWidget &forma)
{
    ReportePreparado r;
    r.titulo = forma.windowTitle();
    const QImage imagen = forma.grab().toImage();
    PaginaPreparada pagina;
    ItemPagina item;
    item.clase = ItemPagina::Clase::Imagen;
    item.imagen = imagen;
    const QRectF area(36, 36, r.tamanoPagina.width() - 72, r.tamanoPagina.height() - 72);
    QSizeF tamano = QSizeF(imagen.size()).scaled(area.size(), Qt::KeepAspectRatio);
    if (tamano.width() > imagen.width() * 0.75 && imagen.width() > 0)
        tamano = QSizeF(imagen.size()) * 0.75; // never larger than the screen's size on paper
    item.rect = QRectF(area.topLeft(), tamano);
    pagina.items.push_back(item);
    r.paginas.push_back(std::move(pagina));
    return r;
}

void instalaSalidaReportes(ServiciosForma &servicios, std::function<QString()> plantillas,
                           std::function<int()> impresoraDefault)
{
    config().dirPlantillas = std::move(plantillas);
    config().impresoraDefault = std::move(impresoraDefault);
    ServiciosSalida &salida = ServiciosSalida::actuales();
    salida.preview = [](std::shared_ptr<ReportePreparado> reporte, const QString &nombre, bool grafica) {
        auto *preview = new Preview(std::move(reporte), nombre, QApplication::activeWindow());
        preview->setShowGrafica(grafica);
        if (grafica)
            preview->setGrafica(tomaGraficaPreview());
    };
    salida.imprime = [](const ReportePreparado &reporte, int impresora) {
        return imprimeReporte(reporte, impresora);
    };
    salida.abreDocumento = [](const QString &archivo) {
        if (documentoPermitido(archivo))
            QDesktopServices::openUrl(QUrl::fromLocalFile(archivo));
    };
    Preview::setImpresion([](const ReportePreparado &reporte) {
        return imprimeReporte(reporte, config().impresoraDefault ? config().impresoraDefault() : -1);
    });
    servicios.imprimeGrid = [](QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                               const QString &, const ServiciosForma::Encabezado &encabezado) {
        imprimirGrid(grid, dataSet, titulo, encabezado);
    };
    servicios.exportaGrid = [](QAbstractItemView &grid, ClientDataSet *dataSet, const QString &titulo,
                               const QString &, const ServiciosForma::Encabezado &encabezado) {
        exportarGrid(grid, dataSet, titulo, encabezado, TipoFormato::tfXLS);
    };
    servicios.imprimeForma = [](QWidget &forma) {
        imprimeReporte(paginaDeForma(forma), config().impresoraDefault ? config().impresoraDefault() : -1);
    };
}

} // namespace cardo
