// The velatro_xlsxwriter plug-in: libxlsxwriter for the workbook writer,
// loaded when a workbook is first written, not at start-up.
#include "documents/plugins/xlsxwriter_plugin_abi.h"

// Hands out one constant table of libxlsxwriter function pointers, so that a caller looks up a
// single exported symbol and reaches the rest through the struct. The entries are the library's
// own functions with no wrapper between, so their return values and error codes arrive unchanged.
extern "C" __attribute__((visibility("default"))) const VelatroXlsxWriter *velatro_xlsxwriter_table()
{
    // Static, because the caller keeps the returned pointer after this function ends. The
    // initialisers must follow the member order of VelatroXlsxWriter, and a member left out would
    // be a null pointer; size comes first because the loader reads it before trusting the rest.
    static const VelatroXlsxWriter table = {
        .size = sizeof(VelatroXlsxWriter),
        .workbookNew = &workbook_new,
        .workbookAddFormat = &workbook_add_format,
        .workbookAddWorksheet = &workbook_add_worksheet,
        .workbookClose = &workbook_close,
        .formatSetBold = &format_set_bold,
        .formatSetItalic = &format_set_italic,
        .formatSetUnderline = &format_set_underline,
        .formatSetFontSize = &format_set_font_size,
        .formatSetFontName = &format_set_font_name,
        .formatSetFontColor = &format_set_font_color,
        .formatSetPattern = &format_set_pattern,
        .formatSetBgColor = &format_set_bg_color,
        .formatSetBorder = &format_set_border,
        .formatSetBorderColor = &format_set_border_color,
        .formatSetAlign = &format_set_align,
        .formatSetTextWrap = &format_set_text_wrap,
        .formatSetNumFormat = &format_set_num_format,
        .writeString = &worksheet_write_string,
        .writeNumber = &worksheet_write_number,
        .writeBoolean = &worksheet_write_boolean,
        .writeFormulaNum = &worksheet_write_formula_num,
        .writeBlank = &worksheet_write_blank,
        .mergeRange = &worksheet_merge_range,
        .setColumn = &worksheet_set_column,
        .setRow = &worksheet_set_row,
        .freezePanes = &worksheet_freeze_panes,
        .autofilter = &worksheet_autofilter,
        .activate = &worksheet_activate,
        .errorText = &lxw_strerror,
        .datetimeToExcel = &lxw_datetime_to_excel_datetime,
    };
    return &table;
}
