// Looking components up by kind: by their own class, by a base class, by an interface beside the
// component tree (which sits at its own place inside the object), on clones, and the guards that
// keep a class that forgets its kind from passing for its base.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "engine/contacts.h"
#include "engine/image.h"
#include "engine/pointer_handler.h"
#include "engine/scene.h"
#include "engine/scene_object.h"
#include "engine/text.h"

namespace {

using namespace Engine;

// A base class of our own below Component, with a final class and a further base below it.
class Piece : public Cloneable<Piece> {
public:
    EDGEFALL_COMPONENT_KIND(Piece, Component);
};
class Stone final : public Cloneable<Stone, Piece> {
public:
    EDGEFALL_COMPONENT_KIND(Stone, Piece);
};

// Two interfaces after a component base with fields of its own, so that each sits at an offset
// of its own inside the object: a wrong reach calls the wrong one, or reads garbage.
class Sensor final : public Cloneable<Sensor>, public PointerHandler, public ContactListener {
public:
    EDGEFALL_COMPONENT_KIND(Sensor, Component, PointerHandler, ContactListener);
    int presses = 0;
    int touches = 0;
    void OnPointerDown(const PointerEventData&) override { ++presses; }
    void OnTrigger(ContactPhase, Collider&) override { ++touches; }
};

// Takes its interface from its base.
class HeavySensorBase : public Cloneable<HeavySensorBase>, public PointerHandler {
public:
    EDGEFALL_COMPONENT_KIND(HeavySensorBase, Component, PointerHandler);
    int presses = 0;
    void OnPointerDown(const PointerEventData&) override { ++presses; }
};
class HeavySensor final : public Cloneable<HeavySensor, HeavySensorBase> {
public:
    EDGEFALL_COMPONENT_KIND(HeavySensor, HeavySensorBase);
};

// Cannot be copied, so it keeps Component's Clone.
class Anchor final : public Component {
public:
    EDGEFALL_COMPONENT_KIND(Anchor, Component);
};

// What the guards must refuse; these are never added, only asked about.
class ForgetsKind final : public Cloneable<ForgetsKind, Piece> {};
class HidesInterface final : public Cloneable<HidesInterface>, public PointerHandler {
public:
    EDGEFALL_COMPONENT_KIND(HidesInterface, Component);
};
class HidesSecondInterface final : public Cloneable<HidesSecondInterface>,
                                   public PointerHandler,
                                   public ContactListener {
public:
    EDGEFALL_COMPONENT_KIND(HidesSecondInterface, Component, PointerHandler);
};

static_assert(NamesOwnKind<Stone> && NamesOwnKind<Sensor> && NamesOwnKind<HeavySensor>);
static_assert(!NamesOwnKind<ForgetsKind>, "a class without its kind line must not pass for its base");
static_assert(ListsItsInterfaces<Sensor>() && ListsItsInterfaces<HeavySensor>() && ListsItsInterfaces<Stone>());
static_assert(!ListsItsInterfaces<HidesInterface>(), "an unlisted interface must be caught");
static_assert(!ListsItsInterfaces<HidesSecondInterface>(), "an unlisted second interface must be caught");

class ComponentKindTest : public ::testing::Test {
protected:
    Scene scene;
};

TEST_F(ComponentKindTest, ALookupFindsAComponentByItsClassOrAnyBaseAndNothingElse) {
    SceneObject& object = scene.CreateObject("piece");
    Image& image = object.AddComponent<Image>();
    Stone& stone = object.AddComponent<Stone>();
    Piece& piece = object.AddComponent<Piece>();

    EXPECT_EQ(object.GetComponent<Stone>(), &stone);
    EXPECT_EQ(object.GetComponent<Piece>(), &stone);  // the first one that is a Piece
    EXPECT_EQ(object.GetComponents<Piece>(), (std::vector<Piece*>{&stone, &piece}));
    EXPECT_EQ(object.GetComponent<Graphic>(), &image);
    EXPECT_EQ(object.GetComponent<Image>(), &image);
    EXPECT_EQ(object.GetComponent<Text>(), nullptr);  // a sibling of Image under Graphic
    EXPECT_EQ(object.GetComponent<Sensor>(), nullptr);
    EXPECT_EQ(object.GetComponent<PointerHandler>(), nullptr);
    EXPECT_EQ(object.GetComponent<Component>(), &object.GetTransform());
    EXPECT_EQ(object.GetComponent<Transform>(), &object.GetTransform());  // made with the object
    EXPECT_STREQ(object.GetTransform().Kind().name, "Transform");
    EXPECT_EQ(piece.As<Stone>(), nullptr);  // a base is not its derived class
    EXPECT_STREQ(stone.Kind().name, "Stone");
}

TEST_F(ComponentKindTest, EachInterfaceIsReachedAtItsOwnPlaceInTheObject) {
    SceneObject& object = scene.CreateObject("sensor");
    object.AddComponent<Stone>();
    Sensor& sensor = object.AddComponent<Sensor>();
    HeavySensor& heavy = object.AddComponent<HeavySensor>();
    scene.Tick(0.02f);

    const std::vector<PointerHandler*> handlers = object.GetComponents<PointerHandler>();
    ASSERT_EQ(handlers, (std::vector<PointerHandler*>{&sensor, &heavy}));
    for (PointerHandler* handler : handlers) handler->OnPointerDown({});
    EXPECT_EQ(sensor.presses, 1);
    EXPECT_EQ(heavy.presses, 1);

    SceneObject& other = scene.CreateObject("other");
    Collider& collider = other.AddComponent<Collider>();
    Contacts::ReportTrigger(object, ContactPhase::Enter, collider);
    EXPECT_EQ(sensor.touches, 1);
    EXPECT_EQ(sensor.presses, 1);
    EXPECT_EQ(scene.FindObjectsOfType<ContactListener>(), (std::vector<ContactListener*>{&sensor}));
}

TEST_F(ComponentKindTest, AClonedComponentIsFoundAsItsOwnClass) {
    SceneObject& original = scene.CreateObject("original");
    original.AddComponent<Sensor>();
    original.AddComponent<Stone>();
    SceneObject& copy = scene.Instantiate(original);
    scene.Tick(0.02f);

    ASSERT_NE(copy.GetComponent<Stone>(), nullptr);
    EXPECT_EQ(copy.GetComponent<Transform>(), &copy.GetTransform());
    EXPECT_NE(copy.GetComponent<Stone>(), original.GetComponent<Stone>());
    EXPECT_EQ(copy.GetComponent<Piece>(), copy.GetComponent<Stone>());
    PointerHandler* handler = copy.GetComponent<PointerHandler>();
    ASSERT_EQ(handler, copy.GetComponent<Sensor>());
    handler->OnPointerDown({});
    EXPECT_EQ(copy.GetComponent<Sensor>()->presses, 1);
    EXPECT_EQ(original.GetComponent<Sensor>()->presses, 0);
}

TEST_F(ComponentKindTest, AComponentThatCannotBeClonedIsNamedInTheError) {
    SceneObject& original = scene.CreateObject("anchored");
    original.AddComponent<Anchor>();
    try {
        scene.Instantiate(original);
        FAIL() << "cloning a component without a copy went through";
    } catch (const std::logic_error& error) {
        EXPECT_EQ(std::string(error.what()), "this component cannot be cloned: Anchor");
    }
}

}  // namespace
