#include "catalogos/importa_conceptos.h"

#include "catalogos/conceptos_autorizacion.h"
#include "catalogos/dm_catalogos.h"
#include "catalogos/validaciones.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "foundation/ole_variant.h"
#include "server_api/catalogos/api_cliente_catalogos.h"

#include <QFile>
#include <QScopeGuard>
#include <set>
#include <utility>

namespace cardo {

QStringList camposVersionArchivoConceptos()
{
    return {QStringLiteral("LLAVE"),      QStringLiteral("US_FEC_MOD"), QStringLiteral("US_CODIGO"),
            QStringLiteral("KC_VERSION"), QStringLiteral("USAUTORIZA"), QStringLiteral("AUTORIZADO"),
            QStringLiteral("FEC_AUTORI")};
}

XmlDataPacket leeArchivoConceptos(const QString &ruta, const QStringList &camposConcepto, qsizetype maxBytes)
{
    const auto invalido = [&ruta] {
        return ValidationError(QString::fromUtf8("Archivo inválido ('%1')").arg(ruta) +
                               QStringLiteral("\r\n") + QStringLiteral("Favor de seleccionar otro archivo"));
    };
    QFile archivo(ruta);
    if (!archivo.open(QIODevice::ReadOnly) || archivo.size() > maxBytes) {
        throw invalido();
    }
    const QByteArray bytes = archivo.read(maxBytes + 1);
    XmlPacketReadOptions opciones;
    opciones.maxBytes = maxBytes;
    opciones.required = {QStringLiteral("CO_NUMERO"), QStringLiteral("CO_DESCRIP"),
                         QStringLiteral("CO_FORMULA")};
    opciones.allowed = camposConcepto + camposVersionArchivoConceptos();
    try {
        return leeXmlDataPacket(bytes, opciones);
    } catch (const ValidationError &) {
        throw invalido();
    }
}

namespace {

const QString kImportaCrlf = QStringLiteral("\r\n");

// Copies one row of the file into the concept being edited or inserted.
void copiaFilaConcepto(const XmlDataPacket &archivo, std::size_t fila, VelaLookupDataSet &detalle)
{
    const bool autorizado = archivo.fieldIndex(QStringLiteral("AUTORIZADO")) >= 0;
    const QStringList excluidos = camposVersionArchivoConceptos();
    for (std::size_t i = 0; i < archivo.fields.size(); ++i) {
        const QString nombre = archivo.fields[i].name.toUpper();
        if (nombre == QStringLiteral("LLAVE") || (autorizado && excluidos.contains(nombre))) {
            continue;
        }
        Field *f = detalle.findField(nombre);
        if (f == nullptr) {
            continue;
        }
        const std::optional<QString> &valor = archivo.rows[fila][i];
        if (valor) {
            f->setAsString(*valor);
        } else {
            f->clear();
        }
    }
}

// The concept's type as the file gives it; nullopt when the file does not change it.
std::optional<int> tipoDelArchivo(const XmlDataPacket &archivo, std::size_t fila)
{
    const int i = archivo.fieldIndex(QStringLiteral("CO_TIPO"));
    if (i < 0 || !archivo.rows[fila][std::size_t(i)]) {
        return std::nullopt;
    }
    bool ok = false;
    const int tipo = archivo.rows[fila][std::size_t(i)]->toInt(&ok);
    return ok ? std::optional<int>(tipo) : std::nullopt;
}

// After the concepts are written: the list and its lookup read again, the priorities renumbered
// and the version data sets read for the concept of the detail, as a save of one concept leaves
// them.
void importaConceptosRelee(DmCatalogos &dm)
{
    dm.cdsConceptos().refrescar();
    dm.cdsConceptosLookUp().refrescar();
    dm.servidorCatalogos().setPrioridadConceptoNomina(dm.empresa(), 3, 0);
    actualizarDatosVersionConcepto(dm);
}

} // namespace

ResultadoImportacion importaConceptos(DmCatalogos &dm, const XmlDataPacket &archivo, bool algunos,
                                      const std::vector<int> &seleccion,
                                      const PreguntasImportacion &preguntas)
{
    ResultadoImportacion r;
    const bool permiso = esConceptoPermisoEspecial(dm);
    if (permiso) {
        if (!preguntas.confirmaReservados || !preguntas.confirmaReservados()) {
            return r;
        }
    } else if (preguntas.avisaReservados) {
        preguntas.avisaReservados();
    }
    AutorizacionConceptos &a = autorizacionConceptos(dm);
    VelaLookupDataSet &lista = dm.cdsConceptos();
    VelaLookupDataSet &detalle = dm.cdsConceptoDetalle();
    a.exportarConcepto = true;
    lista.refrescar();
    detalle.refrescar();
    // The numbers of the system's concepts travel too: their check is suspended meanwhile.
    Field *numeroLista = lista.findField(QStringLiteral("CO_NUMERO"));
    decltype(FieldEvents::onValidate) validaLista;
    if (numeroLista != nullptr) {
        validaLista = std::exchange(numeroLista->events().onValidate, nullptr);
    }
    // The concepts written so far; the lists are read again once, when the import ends.
    std::set<int> escritos;
    bool terminada = false;
    const auto restaura = qScopeGuard([&] {
        a.importando = false;
        if (!terminada && !escritos.empty()) {
            // A row refused midway: the rows before it are written, and the lists show them. An
            // error of this reading is not the one the user is told.
            try {
                importaConceptosRelee(dm);
            } catch (const std::exception &) {
            }
        }
        if (Field *n = lista.findField(QStringLiteral("CO_NUMERO")); n != nullptr && validaLista) {
            n->events().onValidate = validaLista;
        }
        a.exportarConcepto = false;
        a.autorizarConceptoProduccion = false;
        a.importarConceptoAutorizado = false;
    });
    if (!autorizarConcepto(dm, TipoDialogoAutorizacion::Produccion)) {
        return r;
    }
    r.autorizado = true;
    a.importando = true;
    std::vector<std::size_t> filas;
    if (algunos) {
        for (int s : seleccion) {
            if (s >= 0 && std::size_t(s) < archivo.rows.size()) {
                filas.push_back(std::size_t(s));
            }
        }
    } else {
        for (std::size_t i = 0; i < archivo.rows.size(); ++i) {
            filas.push_back(i);
        }
    }
    const int iNumero = archivo.fieldIndex(QStringLiteral("CO_NUMERO"));
    const int iDescrip = archivo.fieldIndex(QStringLiteral("CO_DESCRIP"));
    bool siATodos = false;
    QString lineas;
    for (const std::size_t fila : filas) {
        a.exportarConcepto = true;
        const int numero = archivo.rows[fila][std::size_t(iNumero)].value_or(QString()).toInt();
        const QString descripcion = archivo.rows[fila][std::size_t(iDescrip)].value_or(QString());
        if (escritos.count(numero) > 0 && !lista.locate(QStringLiteral("CO_NUMERO"), OleVariant(numero))) {
            // A number that the file repeats: the list learns of the concept its first row added.
            lista.refrescar();
        }
        if (lista.locate(QStringLiteral("CO_NUMERO"), OleVariant(numero))) {
            const int identidad = lista.field(QStringLiteral("ID_NUMERO")).asInteger();
            if (identidad >= 1 && !permiso && esIdentidadReservada(dm, identidad)) {
                continue;
            }
            if (!siATodos) {
                const RespuestaSobreescribe respuesta =
                    preguntas.sobreescribe
                        ? preguntas.sobreescribe(numero, lista.field(QStringLiteral("CO_DESCRIP")).asString(),
                                                 descripcion)
                        : RespuestaSobreescribe::No;
                if (respuesta == RespuestaSobreescribe::No) {
                    continue;
                }
                siATodos = respuesta == RespuestaSobreescribe::SiATodos;
            }
            const std::optional<int> tipo = tipoDelArchivo(archivo, fila);
            if (tipo && *tipo != lista.field(QStringLiteral("CO_TIPO")).asInteger() &&
                validaConceptoCalculado(dm, numero)) {
                r.omitidos.push_back(numero);
                lineas += kImportaCrlf + QString::fromUtf8("El concepto: #%1 - %2 fue omitido: tiene montos "
                                                           "calculados y su tipo cambiaría.")
                                             .arg(numero)
                                             .arg(descripcion);
                continue;
            }
            detalle.refrescar();
            detalle.edit();
        } else {
            detalle.append();
        }
        if (Field *n = detalle.findField(QStringLiteral("CO_NUMERO"))) {
            n->events().onValidate = nullptr;
        }
        copiaFilaConcepto(archivo, fila, detalle);
        a.autorizarConceptoProduccion = true;
        detalle.post();
        escritos.insert(numero);
        r.importados.push_back(numero);
        if (algunos) {
            lineas += kImportaCrlf + QString::fromUtf8("El concepto: #%1 - %2 fue importado con éxito.")
                                         .arg(numero)
                                         .arg(descripcion);
        }
    }
    if (!escritos.empty()) {
        importaConceptosRelee(dm);
        lista.locate(QStringLiteral("CO_NUMERO"), OleVariant(r.importados.back()));
    }
    terminada = true;
    r.texto = algunos
                  ? lineas.mid(kImportaCrlf.size())
                  : QString::fromUtf8("Fueron importados %1 conceptos con éxito.").arg(r.importados.size()) +
                        lineas;
    return r;
}

} // namespace cardo
