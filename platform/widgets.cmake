# The window framework over Qt Widgets: dialogs, controls, the application
# object. Sources are added to wirelet_platform_ui.
add_library(wirelet_platform_ui STATIC
    ${CMAKE_CURRENT_LIST_DIR}/AfxSockInit.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ComboBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/CursorFile.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DataExchange.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Dialog.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogBuilder.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogUnits.cpp
    ${CMAKE_CURRENT_LIST_DIR}/DialogWidget.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Gdi.cpp
    ${CMAKE_CURRENT_LIST_DIR}/HostAddresses.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Menu.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MessageBox.cpp
    ${CMAKE_CURRENT_LIST_DIR}/MultiLineFeed.cpp
    ${CMAKE_CURRENT_LIST_DIR}/ParseUInt.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Resources.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Shell.cpp
    ${CMAKE_CURRENT_LIST_DIR}/Static.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WidgetInfo.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WidgetText.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WinApp.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WndHook.cpp
    ${CMAKE_CURRENT_LIST_DIR}/WndWidget.cpp
)
# The resources (templates, strings, pictures) are part of the program the
# way a resource section is: the framework reads them by number.
target_link_libraries(wirelet_platform_ui PUBLIC wirelet_platform wirelet_res)

# The framework's main, for the program only (tests bring their own).
add_library(wirelet_platform_main STATIC ${CMAKE_CURRENT_LIST_DIR}/AppMain.cpp)
target_link_libraries(wirelet_platform_main PUBLIC wirelet_platform_ui)
