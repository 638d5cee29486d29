#pragma once

#include <QFrame>
#include <QString>

class QLabel;

namespace cardo {

// The KPI dashlet: a title and subtitle at the top, the figure in the middle and, at the bottom,
// a trend icon, the formatted trend and its description. The figure's font follows the size of
// its cell. The board layout creates it named "INDICADOR_<id>"; the start page fills it through
// setValor and setTendencia.
class Indicadores final : public QFrame
{
    Q_OBJECT
public:
    Indicadores(const QString &controlName, QWidget *parent);

    void setTitulo(const QString &value);
    void setSubTitulo(const QString &value);
    double valor() const { return m_valor; }
    void setValor(double value);
    double tendencia() const { return m_tendencia; }
    void setTendencia(double value);
    void setDescripcionTendencia(const QString &value);
    void setDashletIconos(int value) { m_dashletIconos = value; }
    void setDashletIconosDesc(const QString &value) { m_dashletIconosDesc = value; }
    void setDashletFormato(const QString &value) { m_dashletFormato = value; }
    void setDashletFormatoSub(const QString &value) { m_dashletFormatoSub = value; }
    void setDashletTendenciaDesc(const QString &value) { m_dashletTendenciaDesc = value; }

    void setPosicionarLabelTendenciaDescripcion();
    void tamanioTexto();
    void setBorde();
    void limpiarIndicador();
    void valoresDefaulPanel();
    void mensajeEspera();
    bool isFUllHD() const;

    // The font size in points at which text fits width and height (the start size and the clamps
    // depend on a 1920 by 1080 monitor).
    static int textResize(const QFont &font, const QString &text, int width, int height, int panelHeight,
                          bool fullHD);
    // The picture of the trend icon by its resource name ("TENDENCIA_VERDE_UP", ...).
    static QPixmap iconoTendencia(const QString &recurso);

    QLabel *labelTitulo() const { return m_labelTitulo; }
    QLabel *labelSubTitulo() const { return m_labelSubTitulo; }
    QLabel *labelValor() const { return m_labelValor; }
    QLabel *labelTendencia() const { return m_labelTendencia; }
    QLabel *labelDescripcionTendencia() const { return m_labelDescripcionTendencia; }
    QLabel *icono() const { return m_icono; }
    // The panel of the figure, which shows "REFRESCANDO..." while waiting.
    QLabel *panelValorTendencia() const { return m_panelValorTendencia; }
    QString iconoRecurso() const { return m_iconoRecurso; }

protected:
    void resizeEvent(QResizeEvent *event) override;

private:
    void evaluaTendencia();
    void asignaIconoTendencia(int tipo, int direccion);
    void cargaIcono(const QString &recurso);

    QLabel *m_labelTitulo;
    QLabel *m_labelSubTitulo;
    QLabel *m_panelValorTendencia;
    QLabel *m_labelValor;
    QWidget *m_panelHeader;
    QWidget *m_panelDescripcion;
    QLabel *m_icono;
    QLabel *m_labelTendencia;
    QLabel *m_labelDescripcionTendencia;
    QString m_iconoRecurso;
    double m_valor = 0;
    double m_tendencia = 0;
    int m_dashletIconos = 0;
    QString m_dashletIconosDesc;
    QString m_dashletFormato;
    QString m_dashletFormatoSub;
    QString m_dashletTendenciaDesc;
};

} // namespace cardo
