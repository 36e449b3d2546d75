#pragma once
// Registers the teacher's document screens: the discipline management
// ("discipline"), the class statistics ("statistici"), the document preview
// ("pdf") and the grade book's progress-sheet tab.
void registerCadreDocumentScreens();
