#include "timbrado/paquetes_timbrado.h"

#include "foundation/client_data_set.h"
#include "foundation/error.h"
#include "foundation/field.h"
#include "timbrado/reportes_xml.h"

#include <QHash>

#include <algorithm>

namespace cardo {

namespace {

const QString kFinLineaPaquete = QStringLiteral("\n\r");

// A column that a report lacks: the run cannot say which rows go with which receipt.
class ColumnaFaltante final : public Error
{
public:
    using Error::Error;
};

// The field whose display label, in upper case, is the given one.
Field &campoPorEtiqueta(ClientDataSet &ds, const QString &etiqueta, const QString &campo,
                        const QString &reporte)
{
    for (int f = 0; f < ds.fieldCount(); ++f) {
        Field &field = ds.fieldAt(f);
        if (field.displayLabel().toUpper() == etiqueta) {
            return field;
        }
    }
    throw ColumnaFaltante(campo + QStringLiteral(" no está definido en el reporte ") + reporte);
}

// Per package, the view positions of the section's rows that belong to its receipts.
std::vector<std::vector<int>> filasPorPaquete(const SeccionPaquete &seccion, const QHash<int, int> &paqueteDe,
                                              std::size_t paquetes)
{
    std::vector<std::vector<int>> filas(paquetes);
    ClientDataSet &ds = *seccion.dataSet;
    if (!ds.isActive()) {
        return filas;
    }
    Field &numero = campoPorEtiqueta(ds, QStringLiteral("NUMERO"), QStringLiteral("Numero"), seccion.reporte);
    Field *clase = seccion.soloConClase ? &campoPorEtiqueta(ds, QStringLiteral("CLASE"),
                                                            QStringLiteral("Clase"), seccion.reporte)
                                        : nullptr;
    const ClientDataSet::ControlsDisabled sinControles(ds);
    int posicion = 0;
    for (ds.first(); !ds.eof(); ds.next(), ++posicion) {
        if (clase != nullptr && !(clase->asFloat() > 0)) {
            continue;
        }
        const auto it = paqueteDe.constFind(numero.asInteger());
        if (it != paqueteDe.constEnd()) {
            filas[std::size_t(it.value())].push_back(posicion);
        }
    }
    return filas;
}

} // namespace

PaquetesTimbrado construyePaquetesTimbrado(const QString &encabezado, const QString &periodo,
                                           ClientDataSet &recibos,
                                           const std::vector<SeccionPaquete> &secciones, int tamano)
{
    PaquetesTimbrado resultado;
    const int n = recibos.isActive() ? recibos.recordCount() : 0;
    if (n == 0) {
        return resultado;
    }
    const int porPaquete = std::max(1, tamano);
    const std::size_t paquetes = std::size_t((n + porPaquete - 1) / porPaquete);
    try {
        // Which package each receipt number goes in; a number twice would send its rows twice.
        QHash<int, int> paqueteDe;
        paqueteDe.reserve(n);
        {
            Field &numero = campoPorEtiqueta(recibos, QStringLiteral("NUMERO"), QStringLiteral("Numero"),
                                             QString::fromUtf16(kReporteRecibosTimbrado));
            const ClientDataSet::ControlsDisabled sinControles(recibos);
            int posicion = 0;
            for (recibos.first(); !recibos.eof(); recibos.next(), ++posicion) {
                const int valor = numero.asInteger();
                if (paqueteDe.contains(valor)) {
                    throw Error(QStringLiteral("el empleado %1 tiene dos recibos en el reporte %2.")
                                    .arg(valor)
                                    .arg(QString::fromUtf16(kReporteRecibosTimbrado)));
                }
                paqueteDe.insert(valor, posicion / porPaquete);
            }
        }
        std::vector<const SeccionPaquete *> escritas;
        std::vector<std::vector<std::vector<int>>> filas;
        for (const SeccionPaquete &seccion : secciones) {
            if (seccion.dataSet == nullptr ||
                (seccion.omitirVacia && (!seccion.dataSet->isActive() || seccion.dataSet->isEmpty()))) {
                continue;
            }
            escritas.push_back(&seccion);
            filas.push_back(filasPorPaquete(seccion, paqueteDe, paquetes));
        }

        const QString inicio =
            QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>") +
            kFinLineaPaquete + QStringLiteral("<PROCESS>") + kFinLineaPaquete + encabezado +
            QStringLiteral("<DATA>") + kFinLineaPaquete + periodo;
        const QString fin = QStringLiteral("</PERIODO>") + kFinLineaPaquete + QStringLiteral("</DATA>") +
                            kFinLineaPaquete + QStringLiteral("</PROCESS>") + kFinLineaPaquete;
        std::vector<int> propios;
        for (std::size_t p = 0; p < paquetes; ++p) {
            const int desde = int(p) * porPaquete;
            const int hasta = std::min(n, desde + porPaquete);
            propios.resize(std::size_t(hasta - desde));
            for (int i = desde; i < hasta; ++i) {
                propios[std::size_t(i - desde)] = i;
            }
            QString texto = inicio;
            texto += obtieneXMLFilas(recibos, propios, QStringLiteral("NOMINAS"), QStringLiteral("NOMINA"),
                                     std::nullopt);
            for (std::size_t s = 0; s < escritas.size(); ++s) {
                const SeccionPaquete &seccion = *escritas[s];
                texto += obtieneXMLFilas(*seccion.dataSet, filas[s][p], seccion.lista, seccion.elemento,
                                         seccion.enteros);
            }
            texto += fin;
            resultado.peticiones << texto;
        }
    } catch (const ColumnaFaltante &e) {
        resultado.peticiones.clear();
        resultado.error =
            QStringLiteral(
                "No fue posible generar la información hacia el Sistema de Timbrado debido a que el "
                "campo ") +
            e.message();
    } catch (const Error &e) {
        resultado.peticiones.clear();
        resultado.error =
            QStringLiteral("No hay información respecto a las nóminas seleccionadas ") + e.message();
    }
    return resultado;
}

QString atributosPeriodoTimbrado(bool detalle, bool pruebas, const QString &descripcion,
                                 const std::optional<PeriodoOriginal> &original)
{
    QString extra;
    if (detalle) {
        extra += QStringLiteral(" Desglosar=\"1\"");
    }
    if (pruebas) {
        extra += QStringLiteral(" Prueba=\"1\"");
    }
    if (!descripcion.trimmed().isEmpty()) {
        QString texto = descripcion;
        texto.replace(u'&', QStringLiteral("&amp;"));
        texto.replace(u'"', QStringLiteral("&quot;"));
        texto.replace(u'<', QStringLiteral("&lt;"));
        texto.replace(u'>', QStringLiteral("&gt;"));
        extra += QStringLiteral(" Descrip=\"%1\" ").arg(texto);
    }
    if (original) {
        extra += QStringLiteral(" OriginalYear=\"%1\" OriginalTipo=\"%2\"  OriginalNumero=\"%3\" ")
                     .arg(original->year)
                     .arg(original->tipo)
                     .arg(original->numero);
    }
    return extra;
}

int frecuenciaTimbrado(int periodicidadNomina)
{
    return periodicidadNomina == 11 ? 99 : periodicidadNomina + 1;
}

} // namespace cardo
