// The import preview on its own: what it lists for a set and a file, and how its options change
// that as they are chosen.
#include "curve_set_preview.h"

#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QTest>

namespace {
Pen MakePen(const char* end, int32_t app, int32_t tablet, int32_t p2y = 511, int32_t res = 1023)
{
    Pen p;
    p.ButtonName = QLatin1String(end);
    p.PressureResolution = res;
    p.P2X = res / 2;
    p.P2Y = p2y;
    p.P3X = p.P3Y = p.UpperPressureThreshold = res;
    p.ApplicationAssociated = app;
    p.TabletIndex = tablet;
    return p;
}

const AAppInfo Apps{{0, QStringLiteral("All")}, {1, QStringLiteral("Paint")}};

template <class T>
T* Child(QWidget* parent, const char* name)
{
    T* child = parent->findChild<T*>(QLatin1String(name));
    if (!child)
        qFatal("no child %s", name);
    return child;
}

QString Cell(const TCurveSetPreview& preview, int row, int column)
{
    return preview.Model()->index(row, column).data().toString();
}
} // namespace

class TestCurveSetPreview : public QObject {
    Q_OBJECT
private slots:
    // Every kind of row, with its values now and after, the counts, and the pens to change.
    void rowsOfEveryKind()
    {
        const ATabletInfo tablets{{QStringLiteral("Pad"), 0}};
        const APen pens{MakePen("Tip", 0, 0), MakePen("Eraser", 0, 0), MakePen("Tip", 1, 0), MakePen("Eraser", 1, 0)};
        APen edited = pens;
        edited[0].P2Y = 700;
        TCurveSet set = CurveSetOf(edited, tablets, Apps);
        set.Curves.removeLast(); // Paint's eraser: kept as it is
        TSetCurve gone = set.Curves.first();
        gone.Place.Application = QStringLiteral("Sketch"); // a profile this file lacks
        set.Curves.append(gone);

        TCurveSetPreview preview(set, pens, tablets, Apps, QStringLiteral("Curves of a set onto a file."));
        QCOMPARE(preview.Model()->rowCount(), 5);
        QCOMPARE(Cell(preview, 0, TImportRowModel::KindColumn), QStringLiteral("changed"));
        QCOMPARE(Cell(preview, 0, TImportRowModel::PlaceColumn), QStringLiteral("Pad / All (Tip)"));
        QCOMPARE(Cell(preview, 0, TImportRowModel::NowColumn), QStringLiteral("0 0 511 511 1023 1023 1023 0"));
        QCOMPARE(Cell(preview, 0, TImportRowModel::AfterColumn), QStringLiteral("0 0 511 700 1023 1023 1023 0"));
        QVERIFY(preview.Model()->index(0, TImportRowModel::AfterColumn).data(Qt::FontRole).value<QFont>().bold());
        QCOMPARE(Cell(preview, 1, TImportRowModel::KindColumn), QStringLiteral("unchanged"));
        QCOMPARE(Cell(preview, 3, TImportRowModel::KindColumn), QStringLiteral("kept"));
        QCOMPARE(Cell(preview, 3, TImportRowModel::WhyColumn), QStringLiteral("not in the set"));
        QCOMPARE(Cell(preview, 4, TImportRowModel::KindColumn), QStringLiteral("skipped"));
        QCOMPARE(Cell(preview, 4, TImportRowModel::PenColumn), QString());
        QCOMPARE(Cell(preview, 4, TImportRowModel::NowColumn), QString());
        QCOMPARE(Cell(preview, 4, TImportRowModel::WhyColumn), QStringLiteral("not in the file"));
        QVERIFY2(Child<QLabel>(&preview, "PreviewCounts")->text().startsWith(QStringLiteral("1 changed, 2 unchanged, 1 skipped")),
                 qPrintable(Child<QLabel>(&preview, "PreviewCounts")->text()));
        QVERIFY(Child<QPushButton>(&preview, "PreviewImport")->isEnabled());
        QCOMPARE(preview.ChangedPens(), QList<int>{0});
        QCOMPARE(preview.Preview()->Pens.at(0).P2Y, 700);
        QCOMPARE(preview.Preview()->Pens.at(2).P2Y, 511);
    }

    // Tool ends and a tablet mapping recompute the rows at once; options that take nothing say
    // why and leave nothing to import.
    void optionsRecomputeLive()
    {
        const ATabletInfo tablets{{QStringLiteral("Pad"), 0}, {QStringLiteral("Display"), 1}};
        const APen pens{MakePen("Tip", 0, 0), MakePen("Eraser", 0, 0), MakePen("Tip", 0, 1, 511, 8191)};
        APen edited = pens;
        edited[0].P2Y = 900;
        const TCurveSet set = CurveSetOf(edited.mid(0, 2), tablets, Apps); // the Pad's two curves only
        TCurveSetPreview preview(set, pens, tablets, Apps, QString());
        QCOMPARE(preview.ChangedPens(), QList<int>{0});

        Child<QRadioButton>(&preview, "PreviewEraserOnly")->click();
        QVERIFY(preview.ChangedPens().isEmpty());
        QCOMPARE(Cell(preview, 0, TImportRowModel::WhyColumn), QStringLiteral("only eraser curves are imported"));
        QVERIFY(!Child<QPushButton>(&preview, "PreviewImport")->isEnabled());
        QVERIFY(Child<QLabel>(&preview, "PreviewCounts")->text().contains(QStringLiteral("already holds")));

        Child<QRadioButton>(&preview, "PreviewTipOnly")->click();
        auto* to = Child<QComboBox>(&preview, "PreviewMap:Pad");
        QCOMPARE(to->currentIndex(), 0); // each tablet onto the one of its name
        to->setCurrentIndex(to->findText(QStringLiteral("Display")));
        QCOMPARE(preview.Options().TabletMap, (QList<std::pair<QString, QString>>{{QStringLiteral("Pad"), QStringLiteral("Display")}}));
        // The Pad's tip goes onto the Display's, scaled to its resolution; the Pad keeps its own.
        QCOMPARE(preview.ChangedPens(), QList<int>{2});
        QCOMPARE(preview.Preview()->Pens.at(2).P2Y, 7206); // 900 of 1023 at 8191
        QCOMPARE(preview.Preview()->Pens.at(0).P2Y, 511);

        Child<QRadioButton>(&preview, "PreviewEraserOnly")->click(); // the Display has no eraser
        QVERIFY(!preview.Preview());
        QCOMPARE(preview.Model()->rowCount(), 0);
        QVERIFY(!Child<QPushButton>(&preview, "PreviewImport")->isEnabled());
        QVERIFY(Child<QLabel>(&preview, "PreviewCounts")->text().contains(preview.Refusal()));
    }

    // A set from another model with one tablet, onto a file with one: that mapping is proposed;
    // without it nothing has a place.
    void anotherModelIsMappedAtOnce()
    {
        const APen pens{MakePen("Tip", 0, 0)};
        const TCurveSet set = CurveSetOf({MakePen("Tip", 0, 0, 300)}, {{QStringLiteral("Old Pad"), 0}}, Apps);
        TCurveSetPreview preview(set, pens, {{QStringLiteral("New Pad"), 0}}, Apps, QString());
        QCOMPARE(Child<QComboBox>(&preview, "PreviewMap:Old Pad")->currentText(), QStringLiteral("New Pad"));
        QCOMPARE(preview.ChangedPens(), QList<int>{0});
        Child<QComboBox>(&preview, "PreviewMap:Old Pad")->setCurrentIndex(0);
        QVERIFY(!preview.Preview());
        QVERIFY(preview.Refusal().contains(QStringLiteral("none of the set's 1 curves")));
    }

    // Every tablet of the set has its own mapping: two tablets onto two others in one import;
    // two onto the same one is refused.
    void severalTabletsMapped()
    {
        const ATabletInfo from{{QStringLiteral("Medium"), 0}, {QStringLiteral("Small"), 1}};
        const ATabletInfo into{{QStringLiteral("Large"), 0}, {QStringLiteral("Mini"), 1}};
        const APen pens{MakePen("Tip", 0, 0), MakePen("Tip", 0, 1)};
        const TCurveSet set = CurveSetOf({MakePen("Tip", 0, 0, 300), MakePen("Tip", 0, 1, 400)}, from, Apps);
        TCurveSetPreview preview(set, pens, into, Apps, QString());
        QVERIFY(!preview.Preview()); // no tablet of the set's names in the file
        auto* medium = Child<QComboBox>(&preview, "PreviewMap:Medium");
        auto* small = Child<QComboBox>(&preview, "PreviewMap:Small");
        medium->setCurrentIndex(medium->findText(QStringLiteral("Large")));
        QCOMPARE(preview.ChangedPens(), QList<int>{0});
        small->setCurrentIndex(small->findText(QStringLiteral("Mini")));
        QCOMPARE(preview.Options().TabletMap, (QList<std::pair<QString, QString>>{{QStringLiteral("Medium"), QStringLiteral("Large")},
                                                                                 {QStringLiteral("Small"), QStringLiteral("Mini")}}));
        QCOMPARE(preview.ChangedPens(), (QList<int>{0, 1}));
        QCOMPARE(preview.Preview()->Pens.at(0).P2Y, 300);
        QCOMPARE(preview.Preview()->Pens.at(1).P2Y, 400);

        small->setCurrentIndex(small->findText(QStringLiteral("Large")));
        QVERIFY(!preview.Preview());
        QVERIFY(preview.Refusal().contains(QStringLiteral("mapped twice")));
        QVERIFY(!Child<QPushButton>(&preview, "PreviewImport")->isEnabled());
    }
};

QTEST_MAIN(TestCurveSetPreview)
#include "tst_curve_set_preview.moc"
