#pragma once

#include "reportes/catalogo/corrida_forma.h"
#include "reportes/widgets/base_reportes.h"

#include <QStringList>

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QPlainTextEdit;
class QPushButton;
class QSpinBox;

namespace cardo {

// What the form editor asks of the rest of the program beyond the common editor's services.
struct ServiciosFormas final
{
    ContextoCorridaForma corrida;
    // The installed printers in the system's order, and the default one's name; none: no printers.
    std::function<QStringList()> impresoras;
    std::function<QString()> impresoraDefault;
    // The template dialog from a name: the chosen name (the same one when cancelled).
    std::function<QString(const QString &nombre)> escogePlantilla;
    // The save dialog of a form's output file for the output kind: the chosen name.
    std::function<QString(const QString &nombre, int salida)> escogeArchivo;
    // Opens the template in the forms designer; false with the reason.
    std::function<bool(const QString &plantilla, QString &error)> abreDisenador;
    // The export options dialog of a format.
    std::function<void(TipoFormato formato)> preferencias;
};

// The editor and runner of form and label reports: the common pages plus "Impresora", the
// template, output kind, printer ("IMPRESORA DEFAULT:" stored for the default one), copies, page
// range (shown as 1 to 9999 each time) and output file. "Imprimir" and "Preliminar" run the
// forms through CorridaForma, the same road that prints a screen's record as a form.
class Formas final : public BaseReportes
{
    Q_OBJECT
public:
    static constexpr const char *kImpresoraDefault = "IMPRESORA DEFAULT:";

    Formas(DmReportes &dm, ServiciosEditorReportes servicios, ServiciosFormas formas,
           QWidget *parent = nullptr);
    ~Formas() override;

    void ejecutaReporte(int pantalla) override;
    // The special filter of the next runs (the record of a screen); empty: the report's own.
    void setFiltroEspecial(const QString &filtro) { m_filtroEspecial = filtro; }
    void buscaPlantilla();
    void buscaArchivo();
    void evaluaArchivo();
    // The output settings as the page holds them now.
    OpcionesForma opciones() const;
    CorridaForma &corrida() { return m_corrida; }

    QComboBox *salida() const { return m_salida; }
    QComboBox *impresora() const { return m_impresora; }
    QSpinBox *copias() const { return m_copias; }
    QLineEdit *ePaginaInicial() const { return m_paginaInicial; }
    QLineEdit *ePaginaFinal() const { return m_paginaFinal; }
    QLineEdit *plantilla() const { return m_plantilla; }
    QLineEdit *archivo() const { return m_archivo; }
    QPlainTextEdit *archivoEvaluado() const { return m_archivoEvaluado; }
    QPushButton *configuracion() const { return m_configuracion; }

protected:
    void cargaListas() override;
    void grabaControles() override;
    void showEvent(QShowEvent *event) override;

private:
    void cambiaSalida(bool delUsuario);

    ServiciosFormas m_formas;
    CorridaForma m_corrida;
    QString m_filtroEspecial;
    bool m_cargando = false;

    QComboBox *m_salida;
    QPushButton *m_configuracion;
    QComboBox *m_impresora;
    QSpinBox *m_copias;
    QLineEdit *m_paginaInicial;
    QLineEdit *m_paginaFinal;
    QLabel *m_plantillaLbl;
    QLineEdit *m_plantilla;
    QPushButton *m_bPlantilla;
    QPushButton *m_disenador;
    QLabel *m_archivoLbl;
    QLineEdit *m_archivo;
    QPushButton *m_bArchivo;
    QPushButton *m_bEvalua;
    QPlainTextEdit *m_archivoEvaluado;
};

} // namespace cardo
