// The record kinds, one layout each: the groups in writing order and the
// applier that runs them again.

#include "history/OpRecord.h"

namespace {

// RecordKindName indexes this array by the TRecordKind value, so the names must stay in the enum's
// order.
const char *const KindNames[] = {"크기변경", "자르기", "회전", "적목제거", "액자", "필터",
                                 "그림판", "말풍선", "텍스트상자", "스티커", "회레이어지우기"};

// Layouts are brace-initialised, so this sets OptionalGroups on a copy. The album layout passes 1
// for its last group, the view size, which records may lack.
TRecordLayout WithOptionalGroups(TRecordLayout layout, int count)
{
    layout.OptionalGroups = count;
    return layout;
}

// Each entry gives, in order: the kind, the sub-kind (-1 where a kind has one layout), the applier
// name, the role, and the groups in writing order. Optional field names follow the groups. The
// deletion record's third such name, "ATag", is the TargetField that the replay reads to find the
// record it hides. The role drives the replay: deletion records never run themselves, overlays run
// even beyond the photo's position, and drawing records first drop the layers tagged with their
// position. The applier name is what the replay's error quotes when no applier is registered for
// the kind and sub-kind.
std::vector<TRecordLayout> MakeLayouts()
{
    // Shared groups, reused by every drawing and overlay layout that carries a list tag or a
    // scale.
    const TGroupLayout listTag = {{"AListTag", ftInt}};
    const TGroupLayout scale = {{"AScale", ftScale}};
    return {
        {rkSizeChange, -1, "UndoRedo_SizeChange", rrRaster, {{{"AW", ftInt}, {"AH", ftInt}}}},
        {rkCut, -1, "UndoRedo_Cut", rrRaster, {{{"ARect", ftRect}}}},
        {rkRotate, -1, "UndoRedo_Rotate", rrRaster, {{{"ARotate_Index", ftInt}}}},
        {rkRedEye, -1, "UndoRedo_RedEye", rrRaster,
         {{{"ARect", ftRect}}, {{"ACount", ftInt}}, {{"AValue", ftInt}}}},
        // A fitted border set is built for the view's size, which the record
        // keeps since it was added; records without it use the view at hand.
        WithOptionalGroups({rkAlbum, -1, "UndoRedo_Album", rrRaster,
                            {{{"APath", ftText}}, {{"ABool_Int", ftInt}}, {{"AViewW", ftInt}, {"AViewH", ftInt}}}},
                           1),

        {rkFilter, 0, "UndoRedo_FIlter_0", rrRaster,
         {{{"AIndex", ftInt}}, {{"AFilterName", ftText}}, {{"AValue1", ftInt}}, {{"AValue2", ftInt}},
          {{"AValue3", ftInt}}}},
        {rkFilter, 1, "UndoRedo_FIlter_1", rrRaster,
         {{{"AIndex", ftInt}}, {{"AFileIndex", ftInt}}, {{"AOp", ftInt}}}},
        {rkFilter, 2, "UndoRedo_FIlter_2", rrRaster,
         {{{"AWay", ftInt}}, {{"ASize", ftInt}}, {{"AMargin", ftInt}}, {{"AColor", ftColor}}}},
        {rkFilter, 3, "UndoRedo_FIlter_3", rrRaster,
         {{{"AW", ftInt}}, {{"AH", ftInt}}, {{"ASize1", ftInt}}, {{"ABackOp", ftInt}}}},
        {rkFilter, 4, "UndoRedo_FIlter_4", rrRaster, {{{"ARect", ftRect}}}},
        {rkFilter, 5, "UndoRedo_FIlter_5", rrRaster,
         {{{"ASize", ftInt}}, {{"ALevel", ftInt}}, {{"AColor", ftColor}}}},

        {rkPaint, 0, "UndoRedo_Paint_0", rrRaster,
         {{{"ADeleted", ftInt}}, {{"ACutRect", ftRect}}, {{"ANowRect", ftRect}}, {{"AColor", ftColor}}}},
        {rkPaint, 1, "UndoRedo_Paint_1", rrDrawing,
         {{{"ATag", ftInt}}, {{"ATool", ftInt}}, {{"ACount", ftInt}}, {{"AWidth", ftInt}},
          {{"AColor", ftColor}}, {{"ADrawRect", ftRect}}, {{"ADirtyRect", ftRect}}, {{"AMoveRect", ftRect}},
          listTag, scale, {{"APoints", ftPoints}}},
         "ATag", "AListTag"},
        {rkPaint, 2, "UndoRedo_Paint_2", rrRaster, {{{"AX", ftInt}, {"AY", ftInt}}, {{"AColor", ftColor}}}},
        {rkPaint, 3, "UndoRedo_Paint_3", rrDrawing,
         {{{"ATag", ftInt}}, {{"ATool", ftInt}}, {{"AEndX", ftInt}, {"AEndY", ftInt}},
          {{"AStartX", ftInt}, {"AStartY", ftInt}}, {{"AWidth", ftInt}}, {{"ADrawRect", ftRect}},
          {{"ADirtyRect", ftRect}}, {{"AMoveRect", ftRect}}, listTag, scale, {{"AColor", ftColor}}},
         "ATag", "AListTag"},
        {rkPaint, 4, "UndoRedo_Paint_4", rrDrawing,
         {{{"ATag", ftInt}}, {{"AShape", ftInt}}, {{"AShapeRect", ftRect}},
          {{"ARoundW", ftInt}, {"ARoundH", ftInt}}, {{"AFlag1", ftInt}}, {{"AFillColor", ftColor}},
          {{"AFlag2", ftInt}}, {{"ALineColor", ftColor}}, {{"ADrawRect", ftRect}}, {{"ADirtyRect", ftRect}},
          {{"AMoveRect", ftRect}}, listTag, scale, {{"AWidth", ftInt}}},
         "ATag", "AListTag"},

        {rkBalloon, -1, "UndoRedo_Balloon", rrOverlay,
         {{{"ATag", ftInt}}, {{"AMemo", ftLines}}, {{"ARect", ftRect}}, {{"ABall_Index", ftInt}},
          {{"AAlpha", ftInt}}, {{"AOP", ftInt}}, {{"AFontName", ftText}}, {{"AFontSize", ftInt}},
          {{"AFont_Op1", ftFlagOne}}, {{"AFont_Op2", ftFlagOne}}, {{"AFont_Op3", ftFlagOne}}, listTag,
          {{"AAllApply", ftInt}}, {{"ARgb", ftColor}}},
         "ATag", "AListTag"},
        {rkTextBox, -1, "UndoRedo_TextBox", rrOverlay,
         {{{"ATag", ftInt}}, {{"AMemo", ftLines}}, {{"ARect", ftRect}}, {{"AFontName", ftText}},
          {{"AFontSize", ftInt}}, {{"AColor1", ftColor}}, {{"ABigSize", ftFlagZero}}, {{"ALean", ftFlagZero}},
          {{"AUnderLine", ftFlagZero}}, {{"AFontSort", ftInt}}, {{"AFont_H", ftFlagZero}},
          {{"AOutLine", ftFlagZero}}, {{"AOutLine_Color", ftColor}}, {{"AOutLine_Size", ftInt}},
          {{"AShadow", ftFlagZero}}, {{"AShadow_Color", ftColor}}, {{"AShadow_Alpha", ftInt}}, listTag,
          {{"AAllApply", ftInt}}, {{"AShadow_X", ftInt}}, {{"AShadow_Y", ftInt}}},
         "ATag", "AListTag", nullptr, "AAllApply"},
        {rkStamp, -1, "UndoRedo_Stamp", rrOverlay,
         {{{"ATag", ftInt}}, {{"ARect", ftRect}}, {{"AImg_Index", ftInt}}, listTag, {{"AAllApply", ftInt}},
          {{"AFIleName", ftText}}},
         "ATag", "AListTag", nullptr, "AAllApply"},
        {rkDelLayer, -1, "UndoRedo_DelLayer", rrDelLayer, {{{"ATag", ftInt}}}, nullptr, nullptr, "ATag"},
    };
}

} // namespace

// No range check is made here: kind must be one of the values the array covers.
QString RecordKindName(TRecordKind kind)
{
    return QString::fromUtf8(KindNames[kind]);
}

// Built once, on the first call; C++ makes that initialisation thread-safe, and the vector lives
// until the program ends.
const std::vector<TRecordLayout> &RecordLayouts()
{
    static const std::vector<TRecordLayout> layouts = MakeLayouts();
    return layouts;
}
